#pragma once

#include <QStringList>

#include <initializer_list>

// A list of texts written as UTF-8 literals.
QStringList stringList(std::initializer_list<const char *> texts);
