#pragma once
// Shared fixture: a fresh engine with a fixed step and seed, a temporary data
// folder, and the log captured (and kept quiet) for the test's duration.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace testing_support {

std::filesystem::path MakeTempDir(const std::string& tag);
std::filesystem::path SourceDir();
std::filesystem::path ShippedAssets();

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Re-creates the engine (a "restart") over the same data folder.
    void Restart();
    virtual engine::EngineSettings MakeSettings();

    std::filesystem::path dataDir;
    std::unique_ptr<engine::LogCapture> log;
    std::unique_ptr<engine::Engine> engine;
};

}  // namespace testing_support
