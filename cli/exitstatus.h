#pragma once

// The exit statuses of tallomir-cli. Scripts test them, so the numbers never change.
enum ExitStatus : int {
    Success = 0,
    FormatErrorStopped = 1, // a template does not fit, a list is cut short, a name breaks a line
    UnknownExtension = 2,   // no format has the file's extension
    UsageError = 3,         // wrong usage, an unknown format name or one that may not be stored
    FileAccessError = 4,    // a file (or the settings store) could not be read or written
    SomeMissing = 5,        // check, repair: some entries' files are missing (afterwards)
};
