// Finds the grid point nearest to a peak's centre, so that the drawn peak can
// reach the set gain even when no grid point falls on the centre.
#pragma once

#include <cmath>

namespace orvel {

class PeakMarker {
public:
    explicit PeakMarker(double centreHz) : centre_(centreHz) {}

    // Offers grid point `index` at `hz`; only a strictly smaller distance
    // |centre/hz - 1| replaces the kept point, so the first of equals wins.
    void Offer(int index, float hz) {
        const double distance = std::fabs(centre_ / hz - 1.0);
        if (distance < kept_) {
            kept_ = distance;
            index_ = index;
        }
    }

    // The nearest point, if it is an inner point of a grid of `points` points; otherwise -1.
    int InnerIndex(int points) const { return index_ >= 1 && index_ <= points - 2 ? index_ : -1; }

private:
    double centre_;
    double kept_ = 1000.0;
    int index_ = -1;
};

}  // namespace orvel
