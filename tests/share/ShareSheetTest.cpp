/*
 * Presents the share sheet from a plain screen in a shown window, clicks its buttons by object
 * name and checks what reaches the clipboard or the URL opener. Each presentation builds a new
 * presenter and window, so a test can present several times. The fixture holds the sheet only
 * weakly, which lets a test tell a destroyed sheet from one merely out of sight. A recording
 * opener has to exist before the click, since it is in force only during its own lifetime.
 */
#include <support/RecordingUrlOpener.h>
#include <support/Screens.h>

#include <share/ActivityViewController.h>

#include <ui/Window.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

using share::ActivityViewController;
using testsupport::settle;

constexpr int kAnimationBoundMs = 5000;
const QString kStoreLink = QStringLiteral("https://play.google.com/store/apps/details?id=tv.movara.android");

// A screen in a shown window that presents the sheet.
class Sheet : public testing::Test {
protected:
    void present(QVariantList items)
    {
        presenter = std::make_shared<ui::ViewController>();
        window = std::make_shared<ui::Window>(QRect(0, 0, 390, 700));
        window->setRootViewController(presenter);
        window->makeKeyAndVisible();
        auto made = std::make_shared<ActivityViewController>(std::move(items));
        // Remembered before the move below, which leaves the local pointer empty.
        sheet = made;
        presenter->presentViewController(std::move(made), true);
        settle();
    }

    // Null means either that the sheet is gone or that it has no button of this name; the web link
    // test uses the latter to see that opening is not offered. The button belongs to the sheet, so
    // the pointer must not be kept past its closing.
    QPushButton* choice(const char* name) const
    {
        const auto shown = sheet.lock();
        return shown ? shown->view()->widget()->findChild<QPushButton*>(QLatin1String(name)) : nullptr;
    }

    // The sheet closed itself and was given up.
    bool closed() const
    {
        return QTest::qWaitFor(
            [&] {
                // Settling inside the condition lets pending deletions run before each look at the
                // weak pointer. Any strong reference a test still holds would keep this from
                // becoming true.
                settle();
                return !presenter->presentedViewController() && sheet.expired();
            },
            kAnimationBoundMs);
    }

    std::shared_ptr<ui::ViewController> presenter;
    std::shared_ptr<ui::Window> window;
    std::weak_ptr<ActivityViewController> sheet;
};

TEST_F(Sheet, CopyPutsTheTextOnTheClipboardAndClosesTheSheet)
{
    present({kStoreLink});
    ASSERT_NE(choice("shareCopy"), nullptr);
    testsupport::click(choice("shareCopy"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), kStoreLink);
    EXPECT_TRUE(closed());
}

TEST_F(Sheet, MailStartsANewMailWithTheTextAsItsWholeBody)
{
    // The ampersand is the telling character: left unescaped, it would split the text into two
    // query items, and the count of 1 below would fail.
    const QString text = QStringLiteral("Try this & that + more: ") + kStoreLink;
    present({text});
    testsupport::RecordingUrlOpener opener;
    testsupport::click(choice("shareMail"));
    ASSERT_EQ(opener.opened.size(), 1u);
    const QUrl mail = opener.opened.front();
    EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
    EXPECT_TRUE(mail.path().isEmpty());
    const QUrlQuery query(mail);
    ASSERT_EQ(query.queryItems().size(), 1);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), text);
    EXPECT_TRUE(closed());
}

TEST_F(Sheet, AWebLinkCanBeOpenedAndOtherTextCannot)
{
    struct Case {
        QVariant item;
        std::optional<QUrl> link;
    };
    // The same link is given as text and as a URL, and both must be offered. A file or javascript
    // address has a scheme too, so having one is not enough.
    const std::vector<Case> cases{
        {kStoreLink, QUrl(kStoreLink)},
        {QUrl(kStoreLink), QUrl(kStoreLink)},
        {QStringLiteral("Movara TV is on the Play store"), std::nullopt},
        {QStringLiteral("file:///etc/passwd"), std::nullopt},
        {QStringLiteral("javascript:alert(1)"), std::nullopt},
    };
    for (const Case& c : cases) {
        present({c.item});
        // Made anew in each round, so its record holds only what this case opened.
        testsupport::RecordingUrlOpener opener;
        if (!c.link) {
            EXPECT_EQ(choice("shareOpen"), nullptr) << c.item.toString().toStdString();
            testsupport::click(choice("shareCancel"));
            EXPECT_TRUE(opener.opened.empty());
        } else {
            ASSERT_NE(choice("shareOpen"), nullptr) << c.item.toString().toStdString();
            testsupport::click(choice("shareOpen"));
            EXPECT_EQ(opener.opened, std::vector<QUrl>{*c.link});
        }
        EXPECT_TRUE(closed()) << c.item.toString().toStdString();
    }
}

TEST_F(Sheet, ItShowsItsTextOverTheWholeWindow)
{
    present({kStoreLink});
    const auto shown = sheet.lock();
    ASSERT_NE(shown, nullptr);
    // The sheet is presented with animation, so its geometry may match the window only after a
    // while.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return shown->view()->widget()->geometry() == window->widget()->rect(); }, kAnimationBoundMs));
    EXPECT_TRUE(shown->isViewShown());
    // Reading the text as a property keeps the test free of the widget's concrete class.
    EXPECT_EQ(shown->view()->widget()->findChild<QWidget*>(QStringLiteral("shareText"))->property("text").toString(),
        kStoreLink);
}

} // namespace
