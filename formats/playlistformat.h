#pragma once

#include <QString>

// A format's four stored strings. Header and footer may hold CR LF line breaks.
struct PlayListFormat
{
    QString extension;
    QString header;
    QString body;
    QString footer;
};
