// A modal alert: a title, a message and buttons. show() returns at once; the alert stays up,
// keeping itself alive, until one of its buttons closes it.
#pragma once

#include <QString>

#include <memory>
#include <vector>

class QDialog;

namespace ui {

class AlertView;

class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    virtual void alertViewClickedButtonAtIndex(AlertView& /*alert*/, int /*buttonIndex*/) { }
};

class AlertView : public std::enable_shared_from_this<AlertView> {
public:
    // The cancel button, when given, has index 0 and the others follow in order. The delegate
    // is not held.
    static std::shared_ptr<AlertView> create(QString title, QString message, std::weak_ptr<AlertViewDelegate> delegate,
        QString cancelButtonTitle, std::vector<QString> otherButtonTitles = {});
    ~AlertView();

    void show();
    bool isVisible() const;
    // Closes the alert as a press of that button would.
    void dismissWithClickedButtonIndex(int buttonIndex);

    const QString& title() const { return title_; }
    const QString& message() const { return message_; }
    int numberOfButtons() const { return static_cast<int>(buttonTitles_.size()); }
    QString buttonTitleAtIndex(int index) const;
    int cancelButtonIndex() const { return hasCancelButton_ ? 0 : -1; }

    // The alerts on screen now, oldest first.
    static std::vector<std::shared_ptr<AlertView>> visibleAlerts();

    QDialog* dialog() const { return dialog_; }

private:
    AlertView(QString title, QString message, std::weak_ptr<AlertViewDelegate> delegate, QString cancelButtonTitle,
        std::vector<QString> otherButtonTitles);
    void buildDialog();

    QString title_;
    QString message_;
    std::weak_ptr<AlertViewDelegate> delegate_;
    std::vector<QString> buttonTitles_;
    bool hasCancelButton_;
    QDialog* dialog_ = nullptr;
};

} // namespace ui
