#pragma once
// The profile area of the "Profiles" tab: paints the engine's profile drawing
// and shows the readout under the mouse (marker, red line, status panels).
#include "common/printout.h"
#include "marulet/engine/document.h"
#include "marulet/engine/profile_drawing.h"

#include <QWidget>

#include <array>
#include <string>
#include <vector>

namespace velmora::marulet::ui {

class ProfileView : public QWidget {
    Q_OBJECT
public:
    explicit ProfileView(Document* doc, QWidget* parent = nullptr);
    bool showgrid = true;
    // The route shown: empty for the overview of every pipeline, else the
    // head node whose route down to the outlet is drawn.
    std::string head;
    // The readout at a mouse position (what a mouse move does).
    void readout_at(int x, int y);
    // The texts of the last painting and their boxes: labels that would
    // have overlapped one already drawn are left out.
    const std::vector<ScaledCanvas::Label>& labels() const { return labels_; }
    // The frame of the last painting.
    const ProfileFrame& frame() const { return frame_; }

signals:
    void panels_changed(const std::array<std::string, 4>& panels);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    Document* doc_;
    bool has_marker_ = false;
    QPointF ground_, invert_;
    std::vector<ScaledCanvas::Label> labels_;
    ProfileFrame frame_;
};

}  // namespace velmora::marulet::ui
