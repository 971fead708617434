#pragma once

#include <QtGlobal>

#include <atomic>

// Shared between a load on another thread and whoever watches it: the bytes read so far, of
// how many, and a request to stop that the input honours before each block it reads.
struct LoadControl
{
    std::atomic<bool> stop{false};
    std::atomic<qint64> bytesRead{0};
    std::atomic<qint64> size{0};
};
