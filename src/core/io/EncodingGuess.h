#pragma once

#include "core/io/TextEncoding.h"

#include <QByteArrayView>

#include <optional>

// The encoding a statistical detector takes a page's bytes to be in, when it
// names one a browser reads; only the first part of a long page is looked at,
// and a page with only a few bytes outside ASCII gets no guess.
std::optional<TextEncoding> guessEncoding(QByteArrayView bytes);
