#pragma once
// One thread beside the caller, for work handed to it again and again in short pieces (some
// microseconds each). A hand-over spins a little before it sleeps, so that pieces following each
// other closely cost no system call, and an idle thread sleeps without using the processor.
#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

namespace zf {

class SideThread {
public:
    SideThread();
    ~SideThread();
    SideThread(const SideThread&) = delete;
    SideThread& operator=(const SideThread&) = delete;

    // Runs `job` on the side thread. One job at a time: the one posted before must have been waited for.
    void post(std::function<void()> job);
    // Returns once the job posted last has ended.
    void wait();

    // Whether a second thread can run beside this one at all.
    static bool worthwhile() { return std::thread::hardware_concurrency() >= 2; }

private:
    void loop();

    std::function<void()> job_;
    std::atomic<uint32_t> posted_{0}, done_{0};
    std::atomic<bool> quit_{false};
    std::thread thread_;
};

} // namespace zf
