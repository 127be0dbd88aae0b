/*
 * Worker threads draw indices from one shared atomic counter until it reaches count or a job has
 * thrown.
 */
#include "common/parallel_for.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

namespace hp::tools {

void parallelFor(std::size_t count, const std::function<void(std::size_t)>& job) {
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr failure;
    auto worker = [&] {
        while (!failed) {
            const std::size_t i = next++;
            if (i >= count) return;
            try {
                job(i);
            } catch (...) {
                // exchange returns false to one thread only, so failure has a single writer and
                // needs no lock.
                if (!failed.exchange(true)) failure = std::current_exception();
            }
        }
    };
    std::vector<std::jthread> threads;
    // hardware_concurrency may return 0, hence the minimum of one.
    for (unsigned t = 0; t < std::max(1u, std::thread::hardware_concurrency()); ++t) threads.emplace_back(worker);
    // Destroying the jthreads joins them, so failure is read after the last write.
    threads.clear();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace hp::tools
