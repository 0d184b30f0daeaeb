#include "engine/platform/SdlInput.h"

#include <SDL.h>

namespace engine::platform {

void SdlInput::Feed(const SDL_Event&, int, int) {}
void SdlInput::Poll() {}
void SdlInput::SetScreenSize(int, int) {}

}  // namespace engine::platform
