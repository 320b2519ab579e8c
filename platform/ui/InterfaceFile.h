// Interface files: Qt Designer .ui files in the bundle, loaded when a screen's view is first
// needed. The file declares its connections as dynamic properties of its widgets:
//   outlet = "name"      the widget's view goes to the owner's setter for that outlet
//   action = "name:"     a button's clicks go to the owner's action of that name
//   dataSource = "owner", delegate = "owner"   on a ui::TableView: the owner serves the table
// A connection the owner does not offer is a load error that names it.
#pragma once

#include <foundation/Exception.h>

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>

namespace foundation {
class Bundle;
}

namespace ui {

class View;
class ViewController;

// The outlets and actions a screen offers to its interface file.
class InterfaceConnections {
public:
    explicit InterfaceConnections(ViewController& owner)
        : owner_(owner)
    { }

    // An outlet connected through the owner's setter; the view must be of the setter's type.
    template <class Owner, class T> void outlet(const QString& name, void (Owner::*setter)(std::shared_ptr<T>))
    {
        Owner& owner = dynamic_cast<Owner&>(owner_);
        outlets_[name] = Outlet{
            [](const std::shared_ptr<View>& view) { return std::dynamic_pointer_cast<T>(view) != nullptr; },
            [&owner, setter](
                const std::shared_ptr<View>& view) { (owner.*setter)(std::dynamic_pointer_cast<T>(view)); },
        };
    }

    // An action the owner runs with the sending control.
    template <class Owner> void action(const QString& name, void (Owner::*method)(QObject* sender))
    {
        actions_[name] = [&owner = dynamic_cast<Owner&>(owner_), method](QObject* sender) { (owner.*method)(sender); };
    }

    ViewController& owner() const { return owner_; }
    // Whether the owner's outlet of that name takes the view. Raises foundation::Exception
    // for an outlet the owner does not have.
    bool outletTakes(const QString& name, const std::shared_ptr<View>& view) const;
    // Connects an outlet that takes the view.
    void connectOutlet(const QString& name, const std::shared_ptr<View>& view) const;
    // The action of that name. Raises foundation::Exception when the owner has none.
    std::function<void(QObject*)> action(const QString& name) const;

private:
    ViewController& owner_;
    struct Outlet {
        std::function<bool(const std::shared_ptr<View>&)> takes;
        std::function<void(const std::shared_ptr<View>&)> connect;
    };
    std::map<QString, Outlet> outlets_;
    std::map<QString, std::function<void(QObject*)>> actions_;
};

// Loads "<name>.ui" from the bundle with the given owner: the root widget becomes the owner's
// view through its "view" outlet, and every declared connection is made. Raises
// foundation::Exception (name "InterfaceFileError") when the file is missing or unreadable or
// a connection does not fit the owner. The owner must be held by a std::shared_ptr.
void loadInterfaceFile(const QString& name, const foundation::Bundle& bundle, ViewController& owner);

} // namespace ui
