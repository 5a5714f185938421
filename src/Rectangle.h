// SPDX-FileCopyrightText: 2026 The rectangle-area developers
// SPDX-License-Identifier: MIT

#ifndef RECTANGLE_AREA_RECTANGLE_H
#define RECTANGLE_AREA_RECTANGLE_H

// A rectangle that guards its own dimensions: a negative one is refused the
// moment it is set, by throwing an object that carries the refused value.
// It reads and writes nothing; wording an error is left to whoever catches.
class Rectangle {
public:
    // Thrown by setWidth. Deliberately derives from nothing: each rule has its
    // own small type, so a handler names exactly the refusals it deals with.
    class NegativeWidth {
    public:
        explicit NegativeWidth(double v) noexcept : value(v) {}

        [[nodiscard]] double getValue() const noexcept { return value; }

    private:
        double value;
    };

    // Thrown by setLength; the same shape as NegativeWidth, and unrelated to it.
    class NegativeLength {
    public:
        explicit NegativeLength(double v) noexcept : value(v) {}

        [[nodiscard]] double getValue() const noexcept { return value; }

    private:
        double value;
    };

    // Stores w if it compares >= 0; otherwise throws NegativeWidth(w) and
    // keeps the width it had.
    void setWidth(double w);

    // The same for the length, with NegativeLength.
    void setLength(double l);

    [[nodiscard]] double getArea() const noexcept;

private:
    // Each always compares >= 0.
    double width = 0.0;
    double length = 0.0;
};

#endif
