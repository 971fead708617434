#pragma once

// The four ways a list shows its items. The numbers are those the window's settings store.
enum class ViewMode {
    LargeIcons = 0,
    SmallIcons = 1,
    // In columns flowing top to bottom.
    List = 2,
    // A report with column headers.
    Details = 3
};
