/*
 * Builds a bottom sheet that previews the items to share and offers to copy them, mail them or
 * open a link among them. The items are joined into one text, which the preview, the clipboard and
 * the mail all use, so the user sees what will be sent. Whether the link choice appears is settled
 * when the view is loaded, by the first item that is a web link. Every choice, cancelling
 * included, ends by dismissing the sheet.
 */
#include <share/ActivityViewController.h>

#include <ui/Appearance.h>
#include <ui/Application.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace share {
namespace {

// The sheet's view: the screen behind it dimmed, the panel of choices at the bottom.
class SheetWidget : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0, 0, 0, 90)); }
};

// The button is made without a parent; adding it to the panel's layout gives it one, and with it
// an owner.
QPushButton* choice(const QString& objectName, const QString& text)
{
    auto* button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setFlat(true);
    return button;
}

// The whole item must be an http or https URL with a host. Spaces around it are trimmed, but a
// link inside a sentence or a bare host name without a scheme gives nothing.
std::optional<QUrl> webLink(const QVariant& item)
{
    const QUrl url
        = item.typeId() == QMetaType::QUrl ? item.toUrl() : QUrl(item.toString().trimmed(), QUrl::StrictMode);
    if (url.isValid() && !url.host().isEmpty()
        && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")))
        return url;
    return std::nullopt;
}

QString textOf(const QVariant& item)
{
    return item.typeId() == QMetaType::QUrl ? item.toUrl().toString() : item.toString();
}

} // namespace

ActivityViewController::ActivityViewController(QVariantList activityItems)
    : activityItems_(std::move(activityItems))
{ }

QString ActivityViewController::sharedText() const
{
    // One line per item, in order; an item with no text form still takes an empty line.
    QStringList lines;
    for (const QVariant& item : activityItems_)
        lines.append(textOf(item));
    return lines.join(QLatin1Char('\n'));
}

std::optional<QUrl> ActivityViewController::openableLink() const
{
    for (const QVariant& item : activityItems_)
        if (std::optional<QUrl> link = webLink(item))
            return link;
    return std::nullopt;
}

void ActivityViewController::copyToClipboard()
{
    QGuiApplication::clipboard()->setText(sharedText());
    close();
}

// A line break between items travels as %0A and an ampersand as %26, which keeps it from starting
// another mailto field. The encoded text is plain ASCII, so fromLatin1 loses nothing.
void ActivityViewController::mailAsBody()
{
    // Every character outside the unreserved set is escaped, so the text stays the body whole.
    ui::Application::sharedApplication().openURL(
        QUrl(QStringLiteral("mailto:?body=") + QString::fromLatin1(QUrl::toPercentEncoding(sharedText())),
            QUrl::StrictMode));
    close();
}

void ActivityViewController::openLink()
{
    // The link is looked up again rather than kept from loadView; with none, the sheet just
    // closes.
    if (const std::optional<QUrl> link = openableLink())
        ui::Application::sharedApplication().openURL(*link);
    close();
}

void ActivityViewController::cancel()
{
    close();
}

void ActivityViewController::close()
{
    dismissViewControllerAnimated(true);
}

void ActivityViewController::loadView()
{
    auto view = std::make_shared<ui::View>(std::make_unique<SheetWidget>());
    QWidget* root = view->widget();
    root->setObjectName(QStringLiteral("shareSheet"));
    auto* outer = new QVBoxLayout(root);
    outer->setContentsMargins(12, 12, 12, 12);
    // The stretch takes the spare height and pushes the panel to the bottom.
    outer->addStretch(1);

    auto* panel = new QWidget;
    // The style sheet below selects the panel by this name, so the two must change together or the
    // background and border are lost.
    panel->setObjectName(QStringLiteral("sharePanel"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setMaximumWidth(480);
    panel->setStyleSheet(
        QStringLiteral("QWidget#sharePanel { background: #F9F9F9; border: 1px solid %1; border-radius: 14px; }"
                       "QLabel { color: %2; background: transparent; }"
                       "QPushButton { border: none; border-top: 1px solid %1; background: transparent; color: %3; "
                       "font-size: 16px; padding: 12px; }"
                       "QPushButton:pressed { background: #E5E5EA; }")
            .arg(ui::appearance::kSeparator.name(), ui::appearance::kSecondaryText.name(),
                ui::appearance::kAccent.name()));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 12, 0, 0);
    layout->setSpacing(0);
    auto* preview = new QLabel(sharedText());
    preview->setObjectName(QStringLiteral("shareText"));
    // Markup in the shared text is shown as typed; the label's automatic format could render it
    // and no longer match what is copied.
    preview->setTextFormat(Qt::PlainText);
    preview->setWordWrap(true);
    preview->setAlignment(Qt::AlignCenter);
    preview->setContentsMargins(16, 0, 16, 12);
    layout->addWidget(preview);

    QPushButton* copy = choice(QStringLiteral("shareCopy"), QStringLiteral("Copy"));
    // The button as context ends the connection with the button, but the captured controller is
    // not held, so it must outlive the buttons.
    QObject::connect(copy, &QPushButton::clicked, copy, [this] { copyToClipboard(); });
    layout->addWidget(copy);
    QPushButton* mail = choice(QStringLiteral("shareMail"), QStringLiteral("Mail"));
    QObject::connect(mail, &QPushButton::clicked, mail, [this] { mailAsBody(); });
    layout->addWidget(mail);
    if (openableLink()) {
        QPushButton* open = choice(QStringLiteral("shareOpen"), QStringLiteral("Open Link"));
        QObject::connect(open, &QPushButton::clicked, open, [this] { openLink(); });
        layout->addWidget(open);
    }
    QPushButton* cancelButton = choice(QStringLiteral("shareCancel"), QStringLiteral("Cancel"));
    // This adds to the panel's button rules rather than replacing them.
    cancelButton->setStyleSheet(QStringLiteral("font-weight: bold;"));
    QObject::connect(cancelButton, &QPushButton::clicked, cancelButton, [this] { cancel(); });
    layout->addWidget(cancelButton);

    outer->addWidget(panel, 0, Qt::AlignHCenter);
    setView(std::move(view));
}

} // namespace share
