#include "tagpool.h"

#include "tagjob.h"

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <pthread.h>
#include <sched.h>
#include <thread>
#include <vector>

namespace {

// Past this many, more threads only meet at the disk and the locks.
constexpr int MaxThreads = 32;

struct Pool
{
    std::mutex mutex;
    std::condition_variable work;              // a job came
    std::condition_variable idle;              // a thread left its job
    std::vector<std::shared_ptr<TagJob>> jobs; // with rows left to take, oldest first
    std::vector<std::shared_ptr<TagJob>> busy; // by thread: the job it works on
    int working = 0;
    std::atomic<unsigned> started{0}; // jobs handed over: a thread on an older one looks again

    // The newest job a thread may join now; drops those with nothing left.
    std::shared_ptr<TagJob> pick()
    {
        for (size_t i = jobs.size(); i-- > 0;) {
            bool exhausted = false;
            if (jobs[i]->tryJoin(exhausted))
                return jobs[i];
            if (exhausted)
                jobs.erase(jobs.begin() + ptrdiff_t(i));
        }
        return nullptr;
    }

    void run(size_t thread)
    {
        for (;;) {
            std::shared_ptr<TagJob> job;
            {
                std::unique_lock lock(mutex);
                while (!(job = pick())) {
                    // A job that is only full is tried again soon.
                    if (jobs.empty())
                        work.wait(lock);
                    else
                        work.wait_for(lock, std::chrono::milliseconds(5));
                }
                busy[thread] = job;
                ++working;
            }
            job->work(started);
            {
                std::lock_guard lock(mutex);
                busy[thread].reset();
                --working;
            }
            idle.notify_all();
        }
    }

    // The reading ends with the program's objects: a thread still inside TagLib while the
    // statics go would crash.
    void stop()
    {
        std::unique_lock lock(mutex);
        for (const auto &job : jobs)
            job->cancel();
        for (const auto &job : busy)
            if (job)
                job->cancel();
        jobs.clear();
        idle.wait_for(lock, std::chrono::seconds(5), [this] { return working == 0; });
    }
};

int processorCount()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return CPU_COUNT(&set);
    return int(std::thread::hardware_concurrency());
}

// Never destroyed: its threads wait on it until the process ends.
Pool &thePool()
{
    static Pool *const pool = [] {
        auto *made = new Pool;
        const int count = TagPool::threadCount();
        made->busy.resize(size_t(count));
        for (int i = 0; i < count; ++i)
            std::thread([made, i] {
                // Batch work: a waking window thread is not kept waiting behind these.
                sched_param param{};
                pthread_setschedparam(pthread_self(), SCHED_BATCH, &param);
                made->run(size_t(i));
            }).detach();
        if (QCoreApplication::instance())
            qAddPostRoutine([] { thePool().stop(); });
        else
            std::atexit([] { thePool().stop(); });
        return made;
    }();
    return *pool;
}

} // namespace

int TagPool::threadCount()
{
    // Half the processors: more read no faster (they meet in the kernel's file lookups) and
    // slow the window's own thread, which takes and shows what they find.
    static const int count = std::clamp(processorCount() / 2, 1, MaxThreads);
    return count;
}

void TagPool::start(const std::shared_ptr<TagJob> &job)
{
    Pool &pool = thePool();
    {
        std::lock_guard lock(pool.mutex);
        pool.jobs.push_back(job);
        ++pool.started;
    }
    pool.work.notify_all();
}

void TagPool::wake()
{
    Pool &pool = thePool();
    // Under the lock, so that a thread between finding the job full and waiting hears it.
    {
        std::lock_guard lock(pool.mutex);
    }
    pool.work.notify_all();
}
