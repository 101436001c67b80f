/*
 * Keeps the points in two parallel vectors and asks the owning chart to repaint after every change
 * to what is drawn; Reserve only sets aside room.
 */
#include "platform/gui/LineSeries.h"

#include "platform/gui/Chart.h"

namespace gui {

LineSeries::LineSeries(Chart& owner, std::string title, Color color, std::size_t capacity)
    : Title(std::move(title)), SeriesColor(color), chart(owner) {
    Reserve(capacity);
}

void LineSeries::SetVisible(bool value) {
    visible = value;
    chart.Repaint();
}

void LineSeries::Clear() {
    xs.clear();
    ys.clear();
    chart.Repaint();
}

void LineSeries::AddXY(double x, double y) {
    xs.push_back(x);
    ys.push_back(y);
    chart.Repaint();
}

void LineSeries::Reserve(std::size_t capacity) {
    xs.reserve(capacity);
    ys.reserve(capacity);
}

}  // namespace gui
