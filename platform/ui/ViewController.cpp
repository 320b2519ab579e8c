#include <ui/ViewController.h>

#include <ui/Application.h>
#include <ui/InterfaceFile.h>
#include <ui/NavigationController.h>
#include <ui/TabBarController.h>
#include <ui/TabBarItem.h>

namespace ui {

ViewController::ViewController(QString nibName, std::optional<foundation::Bundle> bundle)
    : nibName_(std::move(nibName))
    , bundle_(std::move(bundle))
    , tabBarItem_(std::make_shared<TabBarItem>())
{
    Application::sharedApplication().addViewController(this);
}

ViewController::~ViewController()
{
    Application::sharedApplication().removeViewController(this);
}

const std::shared_ptr<View>& ViewController::view()
{
    if (!view_) {
        loadView();
        if (!view_)
            throw foundation::Exception("InterfaceFileError",
                "the interface file \"" + nibName_.toStdString() + "\" connects no view to its owner");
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
    tabBarItem()->setTitle(title_);
    if (NavigationController* navigation = navigationController())
        navigation->titleChanged(*this);
}

std::shared_ptr<TabBarItem> ViewController::tabBarItem()
{
    return tabBarItem_;
}

NavigationController* ViewController::navigationController() const
{
    for (ViewController* parent = parent_; parent; parent = parent->parent_)
        if (auto* navigation = dynamic_cast<NavigationController*>(parent))
            return navigation;
    return nullptr;
}

TabBarController* ViewController::tabBarController() const
{
    for (ViewController* parent = parent_; parent; parent = parent->parent_)
        if (auto* tabs = dynamic_cast<TabBarController*>(parent))
            return tabs;
    return nullptr;
}

void ViewController::didReceiveMemoryWarning()
{
    if (!view_ || view_->window())
        return;
    view_->removeFromSuperview();
    view_.reset();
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
    if (isViewLoaded())
        view()->removeFromSuperview();
    if (shown)
        sendViewDidDisappear(false);
}

void ViewController::sendViewWillAppear(bool animated)
{
    view();
    viewWillAppear(animated);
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
