#pragma once

#include <QString>

// A tooltip that shows text exactly as it is. Qt shows a text that looks like markup (a name
// such as "<u>loud.mp3" or "x &lt; y.mp3") as rich text, which drops the tag or the entity and
// joins the lines.
QString toolTipText(const QString &text);
