#pragma once

#include "failure.h"

#include <QString>

// The number of the Failure that call raises, or 0 when it raises none; its description too
// when asked for.
template <typename Call> int failureOf(Call call, QString *description = nullptr)
{
    try {
        call();
    } catch (const Failure &failure) {
        if (description)
            *description = failure.description();
        return failure.number();
    }
    return 0;
}
