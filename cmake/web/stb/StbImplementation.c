/* The web build's copy of the stb implementations the desktop takes from
   Debian's libstb: PNG writing and TrueType glyphs. */
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
