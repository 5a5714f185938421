// SPDX-FileCopyrightText: 2026 The rectangle-area developers
// SPDX-License-Identifier: MIT

#include "Rectangle.h"

// The test is "compares >= 0", not "compares < 0": NaN compares neither way,
// so it is refused too. Negative zero compares equal to zero and is kept as is.

void Rectangle::setWidth(double w)
{
    if (w >= 0.0) {
        width = w;
        return;
    }
    throw NegativeWidth(w);
}

void Rectangle::setLength(double l)
{
    if (l >= 0.0) {
        length = l;
        return;
    }
    throw NegativeLength(l);
}

double Rectangle::getArea() const noexcept
{
    // No clamping or overflow test: a product too large becomes infinity.
    return width * length;
}
