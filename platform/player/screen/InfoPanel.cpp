/*
 * Shows stream facts as a tree of five fixed, always expanded sections. setInfo rebuilds the whole
 * tree from a snapshot, while a click on a subtitle row only moves the tick and reports the choice
 * through the callback. Sections are found again by their title and subtitle rows are told apart
 * by a flag stored in the item, so no item pointers are kept between calls.
 */
#include <player/screen/InfoPanel.h>

#include <QHeaderView>

namespace player {

namespace {

// The titles are also lookup keys: section() compares them with the displayed text, so they must
// stay distinct.
const QString kGeneral = QStringLiteral("General");
const QString kVideo = QStringLiteral("Video");
const QString kAudio = QStringLiteral("Audio");
const QString kSubtitles = QStringLiteral("Subtitles");
const QString kMetadata = QStringLiteral("Metadata");
const QString kDisable = QStringLiteral("Disable");
const QString kChosen = QStringLiteral("✓");

// Marks a subtitle stream row, as against the "Disable" row.
constexpr int kStreamRole = Qt::UserRole + 1;

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

void addRow(QTreeWidgetItem* section, const QString& name, const QString& value)
{
    // Constructing the item under its section inserts it there, and the tree then owns and deletes
    // it.
    auto* item = new QTreeWidgetItem(section, QStringList{name, value});
    item->setFlags(Qt::ItemIsEnabled);
}

// A stream's description is long: its row spans the panel, the language after it.
QTreeWidgetItem* addStreamRow(QTreeWidgetItem* section, const StreamDescription& stream)
{
    QString line = text(stream.description);
    if (!stream.language.empty())
        line += QStringLiteral(" (") + text(stream.language) + QLatin1Char(')');
    auto* item = new QTreeWidgetItem(section, QStringList{line});
    item->setFlags(Qt::ItemIsEnabled);
    // Spanning works only on an item that is already in a tree, so it comes after construction
    // under the section.
    item->setFirstColumnSpanned(true);
    item->setToolTip(0, line);
    return item;
}

void addStreams(QTreeWidgetItem* section, const std::vector<StreamDescription>& streams)
{
    for (const StreamDescription& stream : streams)
        addStreamRow(section, stream);
}

} // namespace

InfoPanel::InfoPanel(QWidget* parent)
    : QTreeWidget(parent)
{
    setColumnCount(2);
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setWordWrap(true);
    header()->setStretchLastSection(true);
    header()->setSectionResizeMode(0, QHeaderView::Stretch);
    header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    setStyleSheet(QStringLiteral("QTreeWidget { background: rgba(0, 0, 0, 200); color: white; border: none; }"
                                 "QTreeWidget::item { padding: 3px; }"));
    QObject::connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
        // Section titles have no parent and rows of other sections have a different one, so both
        // are ignored.
        if (item->parent() != section(kSubtitles))
            return;
        // The flag is read before the callback runs, because a handler that calls setInfo would
        // delete the item.
        const bool enable = item->data(0, kStreamRole).toBool();
        markSubtitles(enable);
        if (onSubtitlesChosen)
            onSubtitlesChosen(enable);
    });
    // Creates the sections at once, so lookups and clicks have them before a stream is open.
    setInfo(std::nullopt, true);
}

QTreeWidgetItem* InfoPanel::addSection(const QString& title)
{
    auto* item = new QTreeWidgetItem(this, QStringList{title});
    item->setFlags(Qt::ItemIsEnabled);
    item->setFirstColumnSpanned(true);
    QFont font = item->font(0);
    font.setBold(true);
    item->setFont(0, font);
    item->setForeground(0, QColor(180, 180, 180));
    return item;
}

// Deletes every item first, so pointers obtained earlier from row() or section() become invalid.
void InfoPanel::setInfo(const std::optional<StreamInfo>& info, bool subtitlesEnabled)
{
    clear();
    QTreeWidgetItem* general = addSection(kGeneral);
    QTreeWidgetItem* video = addSection(kVideo);
    QTreeWidgetItem* audio = addSection(kAudio);
    QTreeWidgetItem* subtitles = addSection(kSubtitles);
    QTreeWidgetItem* metadata = addSection(kMetadata);
    if (info) {
        addRow(general, QStringLiteral("Format"), text(info->format));
        // Whole kilobits, rounded down: 1999999 shows as "1999 kb/s", and an unknown rate as "0
        // kb/s".
        addRow(general, QStringLiteral("Bitrate"),
            QString::asprintf("%d kb/s", static_cast<int>(info->bitRateBitsPerSec / 1000)));
        addStreams(video, info->video);
        addStreams(audio, info->audio);
        for (const StreamDescription& stream : info->subtitles) {
            // Not spanned like the other stream rows, since the second column must stay visible
            // for the tick.
            auto* item = new QTreeWidgetItem(subtitles, QStringList{text(stream.description)});
            item->setFlags(Qt::ItemIsEnabled);
            item->setData(0, kStreamRole, true);
        }
        for (const auto& [key, value] : info->metadata)
            addRow(metadata, text(key), text(value));
    }
    // Added even without info, so the subtitles section always has this row.
    auto* disable = new QTreeWidgetItem(subtitles, QStringList{kDisable});
    disable->setFlags(Qt::ItemIsEnabled);
    disable->setData(0, kStreamRole, false);
    // Must follow the creation of all subtitle rows, as it only marks those present.
    markSubtitles(subtitlesEnabled);
    // The user cannot expand items here, so new rows would stay hidden without this.
    expandAll();
}

void InfoPanel::markSubtitles(bool enabled)
{
    QTreeWidgetItem* subtitles = section(kSubtitles);
    if (!subtitles)
        return;
    for (int i = 0; i < subtitles->childCount(); ++i) {
        QTreeWidgetItem* item = subtitles->child(i);
        // The choice is only on or off: when enabled, each stream row is ticked and "Disable" is
        // not; when disabled, the reverse.
        item->setText(1, item->data(0, kStreamRole).toBool() == enabled ? kChosen : QString());
    }
}

QTreeWidgetItem* InfoPanel::section(const QString& title) const
{
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (topLevelItem(i)->text(0) == title)
            return topLevelItem(i);
    return nullptr;
}

// Matches the full first-column text, which for video and audio rows includes the language in
// brackets. The first of several equal rows wins.
QTreeWidgetItem* InfoPanel::row(const QString& sectionTitle, const QString& rowText) const
{
    QTreeWidgetItem* parent = section(sectionTitle);
    for (int i = 0; parent && i < parent->childCount(); ++i)
        if (parent->child(i)->text(0) == rowText)
            return parent->child(i);
    return nullptr;
}

} // namespace player
