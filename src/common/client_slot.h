#pragma once
// The places where a lower part of the program calls a higher one at run time. The program
// connects them once every module exists (Program::connectModules); until then a slot points to
// a client that does nothing (null_client.h), so a call never needs a null test and a module
// built alone in a test works.
//
// Required<T>: the running program must connect it; a slot it left unconnected is listed by
// name. Optional<T>: it may stay unconnected, and then does nothing. T is the client's
// interface, or a function type (Required<void(int)>, Required<QString()>) for a slot holding a
// function; an unconnected function slot does nothing when called and answers a
// default-built value. Required<T*> holds a plain pointer that stays null until connected, for
// a client that has no do-nothing stand-in (a window, a dialog holder): its holder tests it.
//
// Each slot registers itself, under its name, with the object that holds it (a ClientSlots),
// so the list of an object's slots is its members themselves:
//
//     struct LinkClients : ClientSlots {
//         Required<LinkView> view{this, "view"};
//     };
#include <QStringList>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "common/null_client.h"

class ClientSlot;

// The slots an object holds, each registered as the object is built. The registry keeps each
// slot's place within the object, so a copy of the object (which copies its slots) finds its
// own slots at the same places.
class ClientSlots {
public:
    ClientSlots() = default;
    ClientSlots(const ClientSlots&) = default;
    // The object assigned to has its own slots at the same places already.
    ClientSlots& operator=(const ClientSlots&) { return *this; }

    // The names of every slot, in the order they were declared.
    QStringList clientSlotNames() const;
    // The names of the required slots not connected, each as "owner.name".
    QStringList unconnectedRequired(const QString& owner) const;

private:
    friend class ClientSlot;
    struct Entry {
        const char* name;
        std::ptrdiff_t offset;   // of the slot from this registry, within the same object
        bool required;
    };
    void add(const ClientSlot& slot, const char* name, bool required);
    const ClientSlot& at(const Entry& e) const;

    std::vector<Entry> entries_;
};

// What every slot has: whether the program has connected it.
class ClientSlot {
public:
    bool connected() const { return connected_; }

protected:
    // Registers the slot with `owner`, the object the slot is a member of.
    ClientSlot(ClientSlots* owner, const char* name, bool required)
    {
        owner->add(*this, name, required);
    }
    // A copy is a member of another object, which registered its slots when it was built (or
    // copied its registry with them); it takes the client only.
    ClientSlot(const ClientSlot&) = default;
    ClientSlot& operator=(const ClientSlot&) = default;
    ~ClientSlot() = default;

    bool connected_ = false;
};

// A slot holding a client of interface T; unconnected it points to noClient<T>().
template <class T>
class ClientPointer : public ClientSlot {
public:
    T* get() const { return client_; }
    T* operator->() const { return client_; }
    T& operator*() const { return *client_; }

protected:
    using ClientSlot::ClientSlot;
    // A null client disconnects the slot.
    void connect(T* client)
    {
        connected_ = client != nullptr;
        client_ = client ? client : noClient<T>();
    }

private:
    T* client_ = noClient<T>();
};

// A slot holding a function; unconnected a call does nothing and answers R().
template <class R, class... Args>
class ClientFunction : public ClientSlot {
public:
    R operator()(Args... args) const
    {
        if (function_)
            return function_(std::forward<Args>(args)...);
        return R();
    }

protected:
    using ClientSlot::ClientSlot;
    // An empty function disconnects the slot.
    void connect(std::function<R(Args...)> function)
    {
        function_ = std::move(function);
        connected_ = bool(function_);
    }

private:
    std::function<R(Args...)> function_;
};

// A slot holding a plain pointer, null until connected.
template <class T>
class ClientNullable : public ClientSlot {
public:
    T* get() const { return client_; }
    T* operator->() const { return client_; }

protected:
    using ClientSlot::ClientSlot;
    void connect(T* client)
    {
        client_ = client;
        connected_ = client != nullptr;
    }

private:
    T* client_ = nullptr;
};

template <class T>
class Required : public ClientPointer<T> {
public:
    Required(ClientSlots* owner, const char* name) : ClientPointer<T>(owner, name, true) {}
    Required& operator=(T* client)
    {
        this->connect(client);
        return *this;
    }
};

template <class T>
class Optional : public ClientPointer<T> {
public:
    Optional(ClientSlots* owner, const char* name) : ClientPointer<T>(owner, name, false) {}
    Optional& operator=(T* client)
    {
        this->connect(client);
        return *this;
    }
};

template <class R, class... Args>
class Required<R(Args...)> : public ClientFunction<R, Args...> {
public:
    Required(ClientSlots* owner, const char* name)
        : ClientFunction<R, Args...>(owner, name, true)
    {
    }
    Required& operator=(std::function<R(Args...)> function)
    {
        this->connect(std::move(function));
        return *this;
    }
};

template <class R, class... Args>
class Optional<R(Args...)> : public ClientFunction<R, Args...> {
public:
    Optional(ClientSlots* owner, const char* name)
        : ClientFunction<R, Args...>(owner, name, false)
    {
    }
    Optional& operator=(std::function<R(Args...)> function)
    {
        this->connect(std::move(function));
        return *this;
    }
};

template <class T>
class Required<T*> : public ClientNullable<T> {
public:
    Required(ClientSlots* owner, const char* name) : ClientNullable<T>(owner, name, true) {}
    Required& operator=(T* client)
    {
        this->connect(client);
        return *this;
    }
};
