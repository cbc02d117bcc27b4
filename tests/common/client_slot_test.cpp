// Client slots: a slot registers itself by name with the object holding it, does nothing until
// connected, and a copy of the object (as tests and factories make) finds its own slots.
#include <gtest/gtest.h>

#include <utility>

#include "common/client_slot.h"

namespace {
class Counter {
public:
    virtual ~Counter() = default;
    virtual int add(int n) { return n * 0; }   // unconnected: nothing counted
};

struct Counting : Counter {
    int total = 0;
    int add(int n) override { return total += n; }
};

struct Clients : ClientSlots {
    Required<Counter> first{this, "first"};
    Optional<Counter> spare{this, "spare"};
    Required<void(int)> hook{this, "hook"};
    Required<Counter> second{this, "second"};
};

// Slots for a function that answers, and for a client with no do-nothing stand-in.
struct Window {
    QString title;
};
struct Answering : ClientSlots {
    Required<QString(int)> name{this, "name"};
    Required<Window*> window{this, "window"};
};

// The way tests and factories build clients: filled in a function and returned by value.
Clients made(Counter* first, Counter* second)
{
    Clients c;
    c.first = first;
    c.second = second;
    return c;
}
}

TEST(ClientSlot, EverySlotRegistersUnderItsNameInDeclarationOrder)
{
    const Clients c;
    EXPECT_EQ(c.clientSlotNames(), (QStringList{"first", "spare", "hook", "second"}));
    // Optional slots are never listed as missing.
    EXPECT_EQ(c.unconnectedRequired(QStringLiteral("Clients")),
              (QStringList{"Clients.first", "Clients.hook", "Clients.second"}));
}

TEST(ClientSlot, ConnectingRemovesASlotFromTheMissingAndANullClientPutsItBack)
{
    Clients c;
    Counting counting;
    c.second = &counting;
    c.hook = [](int) {};
    EXPECT_TRUE(c.second.connected());
    EXPECT_FALSE(c.first.connected());
    EXPECT_EQ(c.unconnectedRequired(QStringLiteral("C")), QStringList{"C.first"});

    c.second = nullptr;
    c.hook = nullptr;
    EXPECT_FALSE(c.second.connected());
    EXPECT_EQ(c.unconnectedRequired(QStringLiteral("C")),
              (QStringList{"C.first", "C.hook", "C.second"}));
    // A disconnected slot is back on the do-nothing client, not on a null pointer.
    EXPECT_EQ(c.second->add(5), 0);
    EXPECT_EQ(counting.total, 0);
}

TEST(ClientSlot, AnUnconnectedSlotDoesNothingAndAConnectedOneCalls)
{
    Clients c;
    EXPECT_EQ(c.first->add(3), 0);
    EXPECT_EQ(c.spare->add(3), 0);
    c.hook(7);   // nothing to call

    Counting counting;
    int hooked = 0;
    c.first = &counting;
    c.spare = &counting;
    c.hook = [&hooked](int n) { hooked += n; };
    EXPECT_EQ(c.first->add(3), 3);
    EXPECT_EQ((*c.spare).add(4), 7);
    EXPECT_EQ(c.first.get(), &counting);
    c.hook(7);
    EXPECT_EQ(hooked, 7);
}

TEST(ClientSlot, ACopyListsItsOwnSlotsNotTheOriginals)
{
    Counting a, b;
    // Returned by value: whether copied, moved or built in place, the result lists itself.
    Clients c = made(&a, nullptr);
    EXPECT_EQ(c.unconnectedRequired(QStringLiteral("C")), (QStringList{"C.hook", "C.second"}));

    Clients copy = c;
    copy.second = &b;
    EXPECT_EQ(copy.unconnectedRequired(QStringLiteral("C")), QStringList{"C.hook"});
    EXPECT_EQ(c.unconnectedRequired(QStringLiteral("C")), (QStringList{"C.hook", "C.second"}));
    EXPECT_EQ(copy.first.get(), &a);

    // Moved: the moved-to object keeps the clients and lists its own slots.
    Clients moved = std::move(copy);
    EXPECT_EQ(moved.second.get(), &b);
    EXPECT_EQ(moved.unconnectedRequired(QStringLiteral("C")), QStringList{"C.hook"});
    EXPECT_EQ(moved.clientSlotNames().size(), 4);

    // Assigned: the clients and their connection come over, the slots stay the target's own.
    Clients assigned;
    assigned = moved;
    EXPECT_EQ(assigned.unconnectedRequired(QStringLiteral("C")), QStringList{"C.hook"});
    moved.first = nullptr;
    EXPECT_EQ(assigned.first.get(), &a);
    EXPECT_EQ(assigned.unconnectedRequired(QStringLiteral("C")), QStringList{"C.hook"});
    EXPECT_EQ(moved.unconnectedRequired(QStringLiteral("C")),
              (QStringList{"C.first", "C.hook"}));
}

TEST(ClientSlot, ACopyCallsTheFunctionItWasGiven)
{
    Clients c;
    int calls = 0;
    c.hook = [&calls](int n) { calls += n; };
    const Clients copy = c;
    copy.hook(2);
    c.hook(1);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(copy.hook.connected());
}

TEST(ClientSlot, AnAnsweringFunctionAnswersADefaultUntilConnected)
{
    Answering a;
    EXPECT_EQ(a.name(3), QString());
    EXPECT_EQ(a.unconnectedRequired(QStringLiteral("A")), (QStringList{"A.name", "A.window"}));

    a.name = [](int n) { return QStringLiteral("n%1").arg(n); };
    EXPECT_EQ(a.name(3), QStringLiteral("n3"));
    const Answering copy = a;
    EXPECT_EQ(copy.name(4), QStringLiteral("n4"));
    EXPECT_EQ(copy.unconnectedRequired(QStringLiteral("A")), QStringList{"A.window"});

    a.name = {};
    EXPECT_EQ(a.name(3), QString());
    EXPECT_EQ(a.unconnectedRequired(QStringLiteral("A")), (QStringList{"A.name", "A.window"}));
}

TEST(ClientSlot, APointerSlotIsNullUntilConnectedAndListedWhileNull)
{
    Answering a;
    EXPECT_EQ(a.window.get(), nullptr);
    EXPECT_FALSE(a.window.connected());

    Window w{QStringLiteral("Form_Hauptfenster")};
    a.window = &w;
    EXPECT_EQ(a.window.get(), &w);
    EXPECT_EQ(a.window->title, QStringLiteral("Form_Hauptfenster"));
    EXPECT_EQ(a.unconnectedRequired(QStringLiteral("A")), QStringList{"A.name"});

    a.window = nullptr;
    EXPECT_EQ(a.window.get(), nullptr);
    EXPECT_EQ(a.unconnectedRequired(QStringLiteral("A")), (QStringList{"A.name", "A.window"}));
}
