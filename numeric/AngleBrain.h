#pragma once
// One angle, held in radians, with its conversions to and from the
// calculator's angle units and trigonometric values that come out exact at
// the quarter turns. Made for one use and dropped afterwards.
#include <optional>
#include <string>

class AngleBrain {
public:
    // x read in unit: "DEG", "GRAD", "%" (a slope in percent), "DMS"
    // (D.MMSSss), "DMd" (D.MMmm); any other unit is radians.
    AngleBrain(double x, const std::string& unit);

    // The angle in radians.
    double value = 0.0;

    // The angle read out in unit (the units of the constructor).
    double ValueInUnit(const std::string& unit) const;

    // Sine, cosine and tangent of the angle, exact at the multiples of a
    // quarter turn and rounded to 16 significant digits. An angle in degrees
    // or grads is reduced in its own unit, so that every turn gives the
    // values of the first.
    double angleSIN() const;
    double angleCOS() const;
    double angleTAN() const;

    // Inverse functions: set the angle and return it in the current angle
    // mode. The arc sine and arc cosine refuse |x| > 1 and return x.
    double angleASIN(double x);
    double angleACOS(double x);
    double angleATAN(double x);

    // The angle of the point (x, y), returned in the current angle mode.
    double PolarAngle(double x, double y);

private:
    // An angle read in degrees or grads, as the trigonometric values take
    // it: reduced exactly in its own unit to within a turn of 0, keeping
    // its sign, so that every turn gives the values of the first. It
    // belongs to the value `reducedFor_`; a value set afterwards (by an
    // inverse function) goes by radians.
    bool fromUnit() const { return halfTurn_ > 0 && value == reducedFor_; }
    // The reduced angle in radians, or an angle of the same unit.
    double radians(double inUnit) const;
    // The angle the functions take, in radians.
    double turnRadians() const;
    // A reduced angle close to a quarter turn: which one (0 to 3 quarters
    // of the turn) and the exact distance from it, in radians.
    struct QuarterOffset {
        int quarter;
        double radians;
    };
    std::optional<QuarterOffset> nearQuarterTurn() const;
    double halfTurn_ = 0.0;  // 180 or 200; 0 when read in another unit
    double reducedFor_ = 0.0;
    double reduced_ = 0.0;   // in the unit, strictly within a turn of 0
};
