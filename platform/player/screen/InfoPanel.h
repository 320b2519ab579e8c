// The panel the info button opens over the picture: the stream's "General" facts ("Format",
// "Bitrate"), its "Video", "Audio" and "Subtitles" streams (with "Disable") and the
// container's "Metadata".
#pragma once

#include <player/engine/StreamInfo.h>

#include <QTreeWidget>

#include <functional>
#include <optional>

namespace player {

class InfoPanel : public QTreeWidget {
public:
    explicit InfoPanel(QWidget* parent = nullptr);

    // Fills the sections; without info (still opening) only their titles show.
    void setInfo(const std::optional<StreamInfo>& info, bool subtitlesEnabled);

    // The row of that section with that first column, or none.
    QTreeWidgetItem* row(const QString& section, const QString& text) const;
    QTreeWidgetItem* section(const QString& title) const;

    // "Disable" chosen (false), or a subtitle stream chosen (true).
    std::function<void(bool)> onSubtitlesChosen;

private:
    QTreeWidgetItem* addSection(const QString& title);
    void markSubtitles(bool enabled);
};

} // namespace player
