// A screen: the controller of one view, loaded from its interface file the first time the view
// is needed and unloaded when memory runs low while the screen is not shown. A screen can
// present another modally over its window.
#pragma once

#include <ui/View.h>

#include <foundation/Bundle.h>

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ui {

class Container;
class InterfaceConnections;
class ModalPresentation;
class NavigationController;
class TabBarController;
class TabBarItem;

class ViewController : public std::enable_shared_from_this<ViewController> {
public:
    // A screen whose view comes from the interface file "<nibName>.ui" of the bundle (the main
    // bundle when none is given); with an empty name the view is a plain empty view.
    explicit ViewController(QString nibName = {}, std::optional<foundation::Bundle> bundle = std::nullopt);
    virtual ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    // The view, loaded first if it is not (then viewDidLoad runs). Raises foundation::Exception
    // when the interface file is missing or does not fit this controller.
    const std::shared_ptr<View>& view();
    bool isViewLoaded() const { return view_ != nullptr; }
    void setView(std::shared_ptr<View> view);
    const QString& nibName() const { return nibName_; }

    // Whether the view is loaded and in a window's hierarchy.
    bool isViewShown() const;

    const QString& title() const { return title_; }
    // Also the title of the screen's tab bar item.
    virtual void setTitle(QString title);
    virtual std::shared_ptr<TabBarItem> tabBarItem();

    // The nearest navigation stack / tab bar controller holding this screen, or none, asked of
    // the screen's container. Not held: the container holds the screen.
    NavigationController* navigationController() const;
    TabBarController* tabBarController() const;
    ViewController* parentViewController() const;

    // Shows the screen over this screen's window, sliding up from the bottom when animated,
    // and holds it until it is dismissed; the completion runs once it is on show. A screen
    // presents one screen at a time: a second request while one is presented is ignored.
    // Without a window the screen is held, not shown.
    void presentViewController(
        std::shared_ptr<ViewController> controller, bool animated, std::function<void()> completion = {});
    // Takes away the screen this screen presented, or, on the presented screen itself, asks
    // its presenter to; the completion runs once it is off the window, and the screen is
    // given up as soon as the event in hand has been handled.
    void dismissViewControllerAnimated(bool animated, std::function<void()> completion = {});
    std::shared_ptr<ViewController> presentedViewController() const;
    // The screen that presented this one, while it is presented. Not held.
    ViewController* presentingViewController() const { return presenting_; }

    // The life cycle, overridden by screens. The base versions do nothing.
    virtual void viewDidLoad() { }
    virtual void viewWillAppear(bool /*animated*/) { }
    virtual void viewDidAppear(bool /*animated*/) { }
    virtual void viewWillDisappear(bool /*animated*/) { }
    virtual void viewDidDisappear(bool /*animated*/) { }
    virtual void viewDidUnload() { }
    // Unloads the view when it is not shown, then sends viewDidUnload.
    virtual void didReceiveMemoryWarning();

    // The outlets and actions that interface files may connect to this screen. Screens add
    // theirs after the base's ("view").
    virtual void declareConnections(InterfaceConnections& connections);

    // Sent by windows and containers; each reaches the screen and the children on show.
    void sendViewWillAppear(bool animated);
    void sendViewDidAppear(bool animated);
    void sendViewWillDisappear(bool animated);
    void sendViewDidDisappear(bool animated);
    // Takes the view off its superview, between the two disappear calls when it was shown
    // (windows and tab bars replacing the screen they show).
    void takeViewOff(bool shown);

protected:
    // Makes the view: from the interface file, or a plain view. Containers build their own.
    virtual void loadView();
    // The children on show inside this screen's view (containers).
    virtual std::vector<ViewController*> childrenOnShow() const { return {}; }

    // Containers set and clear themselves as the container of the screens they hold.
    static void setContainer(ViewController& child, Container* container) { child.container_ = container; }
    Container* container() const { return container_; }

private:
    friend class ModalPresentation;

    QString nibName_;
    std::optional<foundation::Bundle> bundle_;
    std::shared_ptr<View> view_;
    QString title_;
    std::shared_ptr<TabBarItem> tabBarItem_;
    Container* container_ = nullptr;
    std::unique_ptr<ModalPresentation> presentation_; // of the screen this one presented
    std::unique_ptr<ModalPresentation> endedPresentation_; // dismissed, given up after the event in hand
    ViewController* presenting_ = nullptr;
};

} // namespace ui
