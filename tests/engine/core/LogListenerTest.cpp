/*
 * Checks the promises the log makes to its listeners: that none is called after its removal
 * returns, even with another thread logging, and that a listener may log and remove itself from
 * inside its own call.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "engine/core/Log.h"

using namespace engine;

namespace {
// Logs from a worker thread, as the analytics start-up does, while the test
// adds and removes listeners on the main thread.
struct Worker {
    // Declared before the thread, and so ready before the thread's loop first reads it.
    std::atomic<bool> stop{false};
    std::thread thread;
    Worker() {
        thread = std::thread([this] {
            while (!stop) Log::Info("from the worker");
        });
    }
    ~Worker() {
        stop = true;
        thread.join();
    }
};
}  // namespace

TEST(LogListenerTest, AListenerIsNeverCalledOnceItsRemovalHasReturned) {
    Log::SetPrintEnabled(false);
    std::atomic<int> lateCalls{0};
    std::atomic<int> calls{0};
    {
        Worker worker;
        for (int round = 0; round < 2000; ++round) {
            // Each round has its own shared flag, so even a late call would find it alive.
            auto removed = std::make_shared<std::atomic<bool>>(false);
            const int id = Log::AddListener([removed, &lateCalls, &calls](const LogEntry&) {
                ++calls;
                if (*removed) ++lateCalls;
            });
            std::this_thread::yield();
            Log::RemoveListener(id);
            *removed = true;
        }
    }
    Log::SetPrintEnabled(true);
    EXPECT_GT(calls.load(), 0);
    EXPECT_EQ(lateCalls.load(), 0);
}

TEST(LogListenerTest, AListenerMayLogAndRemoveItselfWhileCalled) {
    Log::SetPrintEnabled(false);
    int heard = 0;
    int id = 0;
    // Captures id by reference, since its value arrives only when AddListener returns.
    id = Log::AddListener([&](const LogEntry& e) {
        ++heard;
        if (e.message == "first") {
            Log::Info("from inside");
            Log::RemoveListener(id);
        }
    });
    LogCapture capture;
    Log::Info("first");
    Log::Info("second");
    Log::SetPrintEnabled(true);
    EXPECT_EQ(heard, 2);  // "first" and "from inside"; not "second"
    EXPECT_TRUE(capture.Contains("second"));
}
