// The share sheet: a screen, presented modally, that offers the desktop's ways to pass its
// items on: copy to the clipboard, a new mail with them as its body, and, when an item is a
// web link, opening it. Each choice, Cancel included, closes the sheet by itself.
#pragma once

#include <ui/ViewController.h>

#include <QString>
#include <QUrl>
#include <QVariantList>

#include <optional>

namespace share {

class ActivityViewController : public ui::ViewController {
public:
    // Items are texts (QString) or links (QUrl).
    explicit ActivityViewController(QVariantList activityItems);

    const QVariantList& activityItems() const { return activityItems_; }
    // The items as one text, one item a line.
    QString sharedText() const;
    // The web link the sheet can open: the first item that is an http or https link, given
    // as a link or as a text.
    std::optional<QUrl> openableLink() const;

    // The sheet's choices; each closes the sheet.
    void copyToClipboard();
    void mailAsBody();
    void openLink();
    void cancel();

protected:
    void loadView() override;

private:
    void close();

    QVariantList activityItems_;
};

} // namespace share
