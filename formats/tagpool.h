#pragma once

#include <memory>

class TagJob;

// The threads that read tags, shared by every TagJob of the program: half as many as the
// process has processors (at least one), started when first needed. The newest job goes first, so
// that a save does not wait behind the window's background reading. They end their reading at once
// when the application object goes.
class TagPool
{
public:
    // Hands the job to the threads and returns at once.
    static void start(const std::shared_ptr<TagJob> &job);
    // Tells the threads that a job they left, full of what waits to be taken, has room again.
    static void wake();
    // The number of threads.
    static int threadCount();
};
