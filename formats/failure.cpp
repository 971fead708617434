/*
 * Builds the UTF-8 text for what() at construction, from m_description because description is
 * already moved from.
 */
#include "failure.h"

#include <utility>

Failure::Failure(int number, QString description)
    : m_number(number), m_description(std::move(description)),
      m_what(QStringLiteral("error %1: %2").arg(number).arg(m_description).toUtf8())
{}
