/*
 * Loads a screen's view on first demand, forwards appearance calls down to child screens, and runs
 * the modal presentation of another screen. Everything that needs the view goes through view(),
 * which calls loadView once and then viewDidLoad. A presented screen lives in presentation_ until
 * dismissal moves it to endedPresentation_, which is emptied from the event loop. Questions about
 * the enclosing controllers go to container_, a plain pointer that is null outside a container.
 */
#include <ui/ViewController.h>

#include <ui/Container.h>
#include <ui/InterfaceFile.h>
#include <ui/ModalPresentation.h>
#include <ui/TabBarItem.h>
#include <ui/ViewControllerRegistry.h>

#include <QCoreApplication>
#include <QTimer>

namespace ui {

ViewController::ViewController(QString nibName, std::optional<foundation::Bundle> bundle)
    : nibName_(std::move(nibName))
    , bundle_(std::move(bundle))
    , tabBarItem_(std::make_shared<TabBarItem>())
{
    registerViewController(this);
}

ViewController::~ViewController()
{
    // Presentations refer back to this screen, so they go while its other members still stand and
    // it is still registered.
    presentation_.reset();
    endedPresentation_.reset();
    unregisterViewController(this);
}

const std::shared_ptr<View>& ViewController::view()
{
    if (!view_) {
        loadView();
        if (!view_)
            throw foundation::Exception("InterfaceFileError",
                "the interface file \"" + nibName_.toStdString() + "\" connects no view to its owner");
        // Runs with view_ already set, so an override may call view() without loading again. A
        // view handed to setView beforehand skips both loadView and this call.
        viewDidLoad();
    }
    return view_;
}

void ViewController::setView(std::shared_ptr<View> view)
{
    view_ = std::move(view);
}

bool ViewController::isViewShown() const
{
    return view_ && view_->window();
}

void ViewController::setTitle(QString title)
{
    title_ = std::move(title);
    // Goes through the virtual tabBarItem(), so a subclass that supplies its own item has that one
    // titled.
    tabBarItem()->setTitle(title_);
    if (container_)
        container_->childTitleChanged(*this);
}

std::shared_ptr<TabBarItem> ViewController::tabBarItem()
{
    return tabBarItem_;
}

NavigationController* ViewController::navigationController() const
{
    return container_ ? container_->enclosingNavigationController() : nullptr;
}

TabBarController* ViewController::tabBarController() const
{
    return container_ ? container_->enclosingTabBarController() : nullptr;
}

ViewController* ViewController::parentViewController() const
{
    return container_ ? &container_->containerViewController() : nullptr;
}

void ViewController::presentViewController(
    std::shared_ptr<ViewController> controller, bool animated, std::function<void()> completion)
{
    // A refused request returns without running the completion.
    if (!controller || presentation_ || controller->presenting_ || controller.get() == this)
        return;
    endedPresentation_.reset();
    presentation_ = std::make_unique<ModalPresentation>(*this, std::move(controller));
    presentation_->present(animated, std::move(completion));
}

void ViewController::dismissViewControllerAnimated(bool animated, std::function<void()> completion)
{
    // If A presents B and B presents C, a call on B takes C away; a second call on B finds nothing
    // presented and is passed to A, which takes B away.
    if (!presentation_ && presenting_) {
        presenting_->dismissViewControllerAnimated(animated, std::move(completion));
        return;
    }
    if (!presentation_)
        return;
    presentation_->dismiss(animated, [this, completion = std::move(completion)] {
        // This runs inside the presentation and often inside a click on the presented
        // screen: the screen is given up once the event in hand has been handled (or with
        // this screen, should that come first).
        endedPresentation_ = std::move(presentation_);
        // The timer holds the presenter weakly: it neither prolongs its life nor touches it once
        // destroyed.
        QTimer::singleShot(0, qApp, [presenter = weak_from_this()] {
            if (const std::shared_ptr<ViewController> live = presenter.lock())
                live->endedPresentation_.reset();
        });
        if (completion)
            completion();
    });
}

std::shared_ptr<ViewController> ViewController::presentedViewController() const
{
    return presentation_ ? presentation_->presented() : nullptr;
}

void ViewController::didReceiveMemoryWarning()
{
    if (!view_ || view_->window())
        return;
    view_->removeFromSuperview();
    view_.reset();
    // By now view_ is null, so an override that calls view() would load the view again.
    viewDidUnload();
}

void ViewController::declareConnections(InterfaceConnections& connections)
{
    connections.outlet(QStringLiteral("view"), &ViewController::setView);
}

void ViewController::loadView()
{
    if (nibName_.isEmpty()) {
        view_ = std::make_shared<View>();
        return;
    }
    loadInterfaceFile(nibName_, bundle_ ? *bundle_ : foundation::Bundle::main(), *this);
}

void ViewController::takeViewOff(bool shown)
{
    if (shown)
        sendViewWillDisappear(false);
    // Asks isViewLoaded first, because view() would load a view just to remove it.
    if (isViewLoaded())
        view()->removeFromSuperview();
    if (shown)
        sendViewDidDisappear(false);
}

void ViewController::sendViewWillAppear(bool animated)
{
    // Loads the view up front, so viewDidLoad comes before viewWillAppear.
    view();
    viewWillAppear(animated);
    // The children are asked for after the screen's own hook, so a change made there counts.
    for (ViewController* child : childrenOnShow())
        child->sendViewWillAppear(animated);
}

void ViewController::sendViewDidAppear(bool animated)
{
    viewDidAppear(animated);
    for (ViewController* child : childrenOnShow())
        child->sendViewDidAppear(animated);
}

void ViewController::sendViewWillDisappear(bool animated)
{
    viewWillDisappear(animated);
    for (ViewController* child : childrenOnShow())
        child->sendViewWillDisappear(animated);
}

void ViewController::sendViewDidDisappear(bool animated)
{
    viewDidDisappear(animated);
    for (ViewController* child : childrenOnShow())
        child->sendViewDidDisappear(animated);
}

} // namespace ui
