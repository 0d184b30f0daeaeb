// The save document reader on any text: it never crashes, never converts a
// number with undefined behaviour, and a document it reads in full is written
// back as text that reads the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "JsonMutator.h"
#include "game/core/SaveDocumentJson.h"

namespace {
const std::vector<std::string> kNames = {"Game", "Level", "Coins", "Diamonds", "TutorialShown", "Settings",
                                         "SoundEnabled", "VibrationEnabled", "TutorialData", "Passed", "Value",
                                         "level", "VALUE"};
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    return fuzz::Mutate(data, size, maxSize, seed, kNames);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    SaveLoadData data;
    std::vector<std::string> problems;
    const auto result = SaveDocumentJson::Read(text, data, problems);
    if (result == SaveDocumentJson::ReadResult::Read && !problems.empty()) std::abort();
    if (result != SaveDocumentJson::ReadResult::Read && problems.empty()) std::abort();
    const std::string written = SaveDocumentJson::Write(data);
    SaveLoadData again;
    std::vector<std::string> more;
    if (SaveDocumentJson::Read(written, again, more) != SaveDocumentJson::ReadResult::Read) std::abort();
    if (SaveDocumentJson::Write(again) != written) std::abort();
    return 0;
}
