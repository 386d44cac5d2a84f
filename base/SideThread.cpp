#include "base/SideThread.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace zf {
namespace {

// About twenty microseconds of spinning before a wait goes to sleep.
constexpr int kSpins = 4000;

inline void pause() {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#endif
}

// Waits until `value` is no longer `old`.
void awaitChange(const std::atomic<uint32_t>& value, uint32_t old) {
    for (int i = 0; i < kSpins; ++i) {
        if (value.load(std::memory_order_acquire) != old) return;
        pause();
    }
    while (value.load(std::memory_order_acquire) == old) value.wait(old, std::memory_order_acquire);
}

} // namespace

SideThread::SideThread() : thread_([this] { loop(); }) {}

SideThread::~SideThread() {
    quit_.store(true, std::memory_order_relaxed);
    posted_.fetch_add(1, std::memory_order_release);
    posted_.notify_one();
    thread_.join();
}

void SideThread::post(std::function<void()> job) {
    job_ = std::move(job);
    posted_.fetch_add(1, std::memory_order_release);
    posted_.notify_one();
}

void SideThread::wait() {
    const uint32_t target = posted_.load(std::memory_order_relaxed);
    for (uint32_t seen = done_.load(std::memory_order_acquire); seen != target;
         seen = done_.load(std::memory_order_acquire))
        awaitChange(done_, seen);
}

void SideThread::loop() {
    uint32_t seen = 0;
    for (;;) {
        awaitChange(posted_, seen);
        seen = posted_.load(std::memory_order_acquire);
        if (quit_.load(std::memory_order_relaxed)) return;
        job_();
        done_.store(seen, std::memory_order_release);
        done_.notify_one();
    }
}

} // namespace zf
