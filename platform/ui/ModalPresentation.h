// One screen presented modally by another: its view covers the presenter's window, above
// everything in it, sliding up from the bottom on presentation and down on dismissal. The
// presentation holds the presented screen until its dismissal has finished.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QVariantAnimation;

namespace ui {

class View;
class ViewController;

class ModalPresentation {
public:
    ModalPresentation(ViewController& presenting, std::shared_ptr<ViewController> presented);
    ~ModalPresentation();
    ModalPresentation(const ModalPresentation&) = delete;
    ModalPresentation& operator=(const ModalPresentation&) = delete;

    const std::shared_ptr<ViewController>& presented() const { return presented_; }
    bool isDismissing() const { return dismissing_; }

    void present(bool animated, std::function<void()> completion);
    // Takes the view away; done runs last, once the view is off the window. The owner may
    // destroy the presentation inside done.
    void dismiss(bool animated, std::function<void()> done);

private:
    // Slides the presented view in from the bottom (up) or out, then runs finished; runs it at
    // once when not animated or when the window has no height.
    void slide(bool up, bool animated, std::function<void()> finished);
    void stopAnimation();
    // What lies under the presented view takes no keys or clicks while it is presented.
    void coverWindow(QWidget* container);
    void uncoverWindow();

    ViewController& presenting_;
    std::shared_ptr<ViewController> presented_;
    std::weak_ptr<View> host_; // the window the presented view sits in, while shown; not held
    QVariantAnimation* animation_ = nullptr;
    std::vector<QPointer<QWidget>> covered_;
    bool dismissing_ = false;
};

} // namespace ui
