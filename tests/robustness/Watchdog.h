#pragma once

#include <QByteArray>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>

// Ends the process with a message when its resident memory grows more than a
// limit above what it held at the start, or when a step takes longer than a
// limit: a setting that makes a control allocate without bound or loop for
// ever fails at once and says which setting it was, rather than taking the
// machine's memory or the whole time of the run.
class Watchdog {
public:
    Watchdog(long long memoryLimitBytes, std::chrono::seconds stepLimit)
        : FBaseline(ResidentBytes()), FMemoryLimit(memoryLimitBytes), FStepLimit(stepLimit), FThread([this] { Watch(); })
    {
    }

    ~Watchdog()
    {
        {
            std::lock_guard lock(FMutex);
            FStop = true;
        }
        FWake.notify_one();
        FThread.join();
    }

    // Names the step now under way; the step limit counts from here.
    void Step(const std::string& what)
    {
        std::lock_guard lock(FMutex);
        FStep = what;
        FStepStart = std::chrono::steady_clock::now();
    }

    long long Growth() const { return ResidentBytes() - FBaseline; }

    static long long ResidentBytes()
    {
        std::ifstream statm("/proc/self/statm");
        long long size = 0;
        long long resident = 0;
        statm >> size >> resident;
        return resident * sysconf(_SC_PAGESIZE);
    }

private:
    void Watch()
    {
        std::unique_lock lock(FMutex);
        while (!FWake.wait_for(lock, std::chrono::milliseconds(20), [this] { return FStop; })) {
            const long long growth = ResidentBytes() - FBaseline;
            if (growth > FMemoryLimit)
                Fail("memory grew by " + std::to_string(growth >> 20) + " MB");
            if (std::chrono::steady_clock::now() - FStepStart > FStepLimit)
                Fail("no progress for " + std::to_string(FStepLimit.count()) + " s");
        }
    }

    [[noreturn]] void Fail(const std::string& why)
    {
        std::fprintf(stderr, "\nWatchdog: %s during: %s\n", why.c_str(), FStep.c_str());
        std::fflush(stderr);
        std::_Exit(3);
    }

    const long long FBaseline;
    const long long FMemoryLimit;
    const std::chrono::seconds FStepLimit;
    std::mutex FMutex;
    std::condition_variable FWake;
    bool FStop = false;
    std::string FStep = "start-up";
    std::chrono::steady_clock::time_point FStepStart = std::chrono::steady_clock::now();
    std::thread FThread;
};
