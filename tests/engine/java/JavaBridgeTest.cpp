// The Java bridge over the desktop runtime: values both ways, errors, statics, reference counting
// and proxies called on Java threads.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/java/DesktopJavaRuntime.h"
#include "engine/java/HostObject.h"
#include "engine/java/JavaClass.h"
#include "engine/java/JavaException.h"
#include "engine/java/JavaObject.h"
#include "engine/java/JavaProxy.h"
#include "engine/kernel/MainThread.h"

namespace engine::java {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A small Java class: echoes every value type, throws on request, keeps an object it is given,
// and calls a listener on a thread of its own.
class Echo : public HostObject {
public:
    // Registration, handles and live-object counts all look the class up by this string.
    static constexpr const char* kName = "test.bridge.Echo";
    explicit Echo(std::string label) : HostObject(kName), _label(std::move(label)) {}
    // The thread writes into this object through its captured pointer, so it must finish before
    // the members go. Destroying a std::thread that is still joinable would also end the process.
    ~Echo() override {
        if (_thread.joinable()) _thread.join();
    }

    bool Not(bool b) { return !b; }
    std::int32_t Twice(std::int32_t i) { return i * 2; }
    std::int64_t Wide(std::int64_t l) { return l + 1; }
    float Half(float f) { return f / 2; }
    double Third(double d) { return d / 3; }
    // Null stays null instead of turning into "!", which keeps a null String distinct from an
    // empty one.
    std::optional<std::string> Text(std::optional<std::string> s) { return s ? std::optional(*s + "!") : s; }
    std::optional<Bytes> Reverse(std::optional<Bytes> b) {
        if (b) std::reverse(b->begin(), b->end());
        return b;
    }
    std::vector<std::string> Strings(std::vector<std::string> v) { return {v.rbegin(), v.rend()}; }
    std::vector<std::int32_t> Ints(std::vector<std::int32_t> v) {
        for (auto& x : v) x += 1;
        return v;
    }
    JavaObject Same(JavaObject o) { return o; }
    std::string Label() const { return _label; }
    // The Java class name is chosen here, so the caller can check that it arrives unchanged on the
    // other side of the bridge.
    void Fail(std::string message) { throw JavaException("java.lang.IllegalStateException", message); }
    // Not a JavaException, so the runtime has to translate it; the failure table expects
    // java.lang.RuntimeException with this text.
    void Crash() { throw std::runtime_error("plain C++ failure"); }
    std::shared_ptr<Echo> Child() { return std::make_shared<Echo>(_label + "/child"); }

    // Calls listener.onEvent(label, count) on a thread owned by this object and reports its result.
    void Notify(JavaObject listener, std::int32_t count) {
        // Assigning to a std::thread that is still joinable terminates the process, so an earlier
        // notification is waited for first.
        if (_thread.joinable()) _thread.join();
        // The listener handle is captured by value and so lasts as long as the thread needs it.
        // The object itself is captured as a plain pointer, which the join in the destructor keeps
        // valid.
        _thread = std::thread([this, listener, count] {
            try {
                _answer = listener.Call<std::string>("onEvent", _label, count);
            } catch (const JavaException& e) {
                // An exception leaving a thread function would terminate the process. Storing the
                // class name as the answer lets the test inspect the failure from its own thread.
                _answer = e.JavaClassName();
            }
            _listenerThread = std::this_thread::get_id();
        });
    }
    std::string Answer() {
        // Joining orders the thread's writes before the read of _answer, and before any later read
        // of _listenerThread.
        if (_thread.joinable()) _thread.join();
        return _answer;
    }
    // Does not join by itself, so call Answer() first.
    std::thread::id ListenerThread() const { return _listenerThread; }

private:
    std::string _label;
    std::thread _thread;
    std::string _answer;
    std::thread::id _listenerThread;
};

// Backs the static field "mutable". It lives outside the runtime and SetUp does not reset it, so a
// value set by one test remains for later ones in the same process.
std::string gStatic = "initial";

// Gives each test a fresh runtime with Echo registered, and puts the previously installed runtime
// back afterwards, so live-object counts start from nothing.
class JavaBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Makes the thread running the test count as the main thread, which the proxy tests rely
        // on when they compare threads.
        engine::MarkMainThread();
        _runtime = DesktopJavaRuntime::Create();
        // The Java signatures follow from the C++ parameter and result types: std::int32_t is int
        // and std::int64_t is long, so &Echo::Wide registers as wide(long) -> long. A static field
        // given a getter but no setter, such as VERSION, behaves as final.
        _runtime->Register(Echo::kName)
            .Constructor([] { return std::make_shared<Echo>("default"); })
            .Constructor([](std::string label) { return std::make_shared<Echo>(label); })
            .Method("not", &Echo::Not)
            .Method("twice", &Echo::Twice)
            .Method("wide", &Echo::Wide)
            .Method("half", &Echo::Half)
            .Method("third", &Echo::Third)
            .Method("text", &Echo::Text)
            .Method("reverse", &Echo::Reverse)
            .Method("strings", &Echo::Strings)
            .Method("ints", &Echo::Ints)
            .Method("same", &Echo::Same)
            .Method("fail", &Echo::Fail)
            .Method("crash", &Echo::Crash)
            .Method("child", &Echo::Child)
            .Method("notify", &Echo::Notify)
            .Field("label", &Echo::Label)
            .StaticMethod("sum", [](std::int32_t a, std::int64_t b) { return a + b; })
            .StaticField("mutable", [] { return gStatic; }, [](std::string v) { gStatic = std::move(v); })
            .StaticField("VERSION", [] { return std::int32_t{7}; });
        _previous = JavaRuntime::Install(_runtime);
    }
    void TearDown() override { JavaRuntime::Install(_previous); }

    std::shared_ptr<DesktopJavaRuntime> _runtime;
    std::shared_ptr<JavaRuntime> _previous;
};

TEST_F(JavaBridgeTest, EveryValueTypeCrossesBothWays) {
    JavaObject echo(Echo::kName, "first");
    EXPECT_FALSE(echo.Call<bool>("not", true));
    EXPECT_EQ(echo.Call<std::int32_t>("twice", 21), 42);
    // Two to the power of 40 does not fit in 32 bits, so a value cut to an int on the way would
    // show up here.
    EXPECT_EQ(echo.Call<std::int64_t>("wide", std::int64_t{1} << 40), (std::int64_t{1} << 40) + 1);
    EXPECT_FLOAT_EQ(echo.Call<float>("half", 3.0f), 1.5f);
    EXPECT_DOUBLE_EQ(echo.Call<double>("third", 1.5), 0.5);
    EXPECT_EQ(echo.Call<std::optional<std::string>>("text", "hi"), "hi!");
    EXPECT_EQ(echo.Call<std::optional<std::string>>("text", nullptr), std::nullopt);
    EXPECT_EQ(echo.Call<std::string>("text", nullptr), "");  // null read as a plain string
    EXPECT_EQ(echo.Call<std::optional<Bytes>>("reverse", Bytes{1, 2, 3}), (Bytes{3, 2, 1}));
    EXPECT_EQ(echo.Call<std::optional<Bytes>>("reverse", nullptr), std::nullopt);
    EXPECT_EQ(echo.Call<std::vector<std::string>>("strings", std::vector<std::string>{"a", "b"}),
              (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(echo.Call<std::vector<std::int32_t>>("ints", std::vector<std::int32_t>{1, 2}),
              (std::vector<std::int32_t>{2, 3}));
    EXPECT_EQ(echo.Get<std::string>("label"), "first");

    JavaObject other(Echo::kName);
    // Handles compare by the object behind them: the handle that comes back equals the one that
    // was sent.
    EXPECT_EQ(echo.Call<JavaObject>("same", other), other);
    EXPECT_TRUE(echo.Call<JavaObject>("same", JavaObject()).IsNull());
    // Echo returns a shared_ptr to a new host object, and the bridge hands it over as an ordinary
    // object handle.
    JavaObject child = echo.Call<JavaObject>("child");
    EXPECT_EQ(child.ClassName(), Echo::kName);
    EXPECT_EQ(child.Get<std::string>("label"), "first/child");

    JavaClass cls(Echo::kName);
    // The second argument is spelled as std::int64_t because argument types must match the
    // registered signature; a plain 3 would be looked up as an int.
    EXPECT_EQ(cls.CallStatic<std::int64_t>("sum", 2, std::int64_t{3}), 5);
    EXPECT_EQ(cls.GetStatic<std::int32_t>("VERSION"), 7);
    cls.SetStatic("mutable", "changed");
    EXPECT_EQ(cls.GetStatic<std::string>("mutable"), "changed");
}

TEST_F(JavaBridgeTest, FailuresAreJavaCallErrorsWithClassAndText) {
    JavaObject echo(Echo::kName);
    // Each row keeps its call in a std::function so that nothing throws until the loop runs it
    // inside the try block.
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* javaClass;
        const char* textPart;
    };
    JavaClass cls(Echo::kName);
    const std::string secret = "tok-3f9a7c1e5b2d48a6";  // a String that may be a token: never in a text
    // The expected text may hold the signature asked for or the registered one. Calling "wide"
    // with 5 asks for wide(int) -> long, yet the message must show wide(long) -> long. Strings are
    // described by type and length alone: the 20 characters above appear as "String(20 bytes)".
    const Case cases[] = {
        {"thrown by Java", [&] { echo.Call("fail", "broken"); }, "java.lang.IllegalStateException", "broken"},
        {"plain C++ throw", [&] { echo.Call("crash"); }, "java.lang.RuntimeException", "plain C++ failure"},
        {"unknown method", [&] { echo.Call("nope"); }, "java.lang.NoSuchMethodError", "nope() -> void"},
        {"int for long", [&] { echo.Call<std::int64_t>("wide", 5); }, "java.lang.NoSuchMethodError",
         "wide(long) -> long"},
        {"wrong result type", [&] { echo.Call<std::int64_t>("twice", 5); }, "java.lang.NoSuchMethodError",
         "twice(int) -> int"},
        {"unknown class", [] { JavaObject("test.bridge.Missing"); }, "java.lang.ClassNotFoundException",
         "test.bridge.Missing"},
        {"unknown class handle", [] { JavaClass("test.bridge.Missing"); }, "java.lang.ClassNotFoundException",
         "test.bridge.Missing"},
        {"no such constructor", [] { JavaObject(Echo::kName, 5); }, "java.lang.NoSuchMethodError", "<init>(int)"},
        {"field of other type", [&] { echo.Get<std::int32_t>("label"); }, "java.lang.NoSuchFieldError",
         "label is String"},
        {"final static field", [&] { cls.SetStatic("VERSION", 8); }, "java.lang.IllegalAccessException", "final"},
        {"a secret-like String where an int goes", [&] { echo.Call<std::int32_t>("twice", secret); },
         "java.lang.NoSuchMethodError", "twice(String) -> int"},
        {"a secret-like String read as an int", [&] { JavaValue(secret).AsInt(); }, "java.lang.ClassCastException",
         "String String(20 bytes) cannot be read as int"},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const JavaException& e) {
            EXPECT_EQ(e.JavaClassName(), c.javaClass) << c.what;
            EXPECT_NE(e.Message().find(c.textPart), std::string::npos) << c.what << ": " << e.Message();
            // Tested for every row, and on the full text instead of the message alone, so that no
            // part of the error can carry the string.
            EXPECT_EQ(e.FullText().find(secret), std::string::npos) << c.what;
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test.
            EXPECT_EQ(e.FullText().rfind("Engine.JavaException: ", 0), 0u) << c.what;
        }
    }
}

TEST_F(JavaBridgeTest, ReferencesAreCountedAndDisposedHandlesRefuseCalls) {
    JavaObject echo(Echo::kName);
    JavaObject copy = echo;
    // Two handles but one Java object: copying a handle does not create another instance.
    EXPECT_EQ(_runtime->LiveObjects(Echo::kName), 1u);
    copy.Dispose();  // copies share one reference, as a managed reference would
    EXPECT_TRUE(echo.IsDisposed());
    EXPECT_EQ(_runtime->LiveObjects(Echo::kName), 0u);
    EXPECT_THROW(echo.Call<bool>("not", true), engine::ObjectDisposedException);
    echo.Dispose();  // idempotent

    {
        JavaObject scoped(Echo::kName);
        JavaObject keeper(Echo::kName);
        // The returned handle is a temporary released at the end of this statement, so the count
        // below sees just the two objects made here.
        keeper.Call<JavaObject>("same", scoped);
        EXPECT_EQ(_runtime->LiveObjects(Echo::kName), 2u);
    }
    EXPECT_EQ(_runtime->LiveObjects(Echo::kName), 0u);  // the last handle let go

    JavaClass cls(Echo::kName);
    cls.Dispose();
    EXPECT_THROW(cls.GetStatic<std::int32_t>("VERSION"), engine::ObjectDisposedException);
    // A default-constructed handle is null, which is a different state from disposed and is
    // reported with a different exception.
    EXPECT_THROW(JavaObject().Call("not", true), engine::NullReferenceException);
}

// The app's side of a listener: Java calls it on its own thread; the handler only queues work for
// the main thread, which runs it when it drains the queue.
class EventListener : public JavaProxy {
public:
    EventListener() : JavaProxy("test.bridge.Echo$Listener") {
        // The handler's parameter and result types define the signature onEvent(String, int) ->
        // String, which callers must match.
        On("onEvent", [this](std::string label, std::int32_t count) {
            // Runs on whichever thread made the call, so this records the caller's thread, not the
            // one that drains the queue.
            calledOnMainThread = engine::IsMainThread();
            // Label and count are copied into the queued work because it may run after this
            // handler has returned and its parameters are gone.
            Post([this, label, count] {
                handledOnMainThread = engine::IsMainThread();
                seen = label + ":" + std::to_string(count);
            });
            // Goes back to the Java caller without waiting for the queued work, and ends up as
            // Echo's answer.
            return std::string("ok");
        });
    }

    void Post(std::function<void()> work) {
        std::lock_guard guard(lock);
        queue.push_back(std::move(work));
        posted.notify_all();
    }
    // Main thread: waits for one queued item and runs it outside the lock.
    bool DrainOne() {
        std::function<void()> work;
        {
            std::unique_lock guard(lock);
            // The predicate covers work queued before the wait began as well as spurious wakeups.
            // After five seconds with an empty queue the result is false, so a lost call fails the
            // test instead of hanging it.
            if (!posted.wait_for(guard, std::chrono::seconds(5), [this] { return !queue.empty(); })) return false;
            work = std::move(queue.front());
            queue.pop_front();
        }
        // With the lock released, the work may call Post itself; std::mutex is not recursive, so
        // doing that under the lock would deadlock.
        work();
        return true;
    }

    std::mutex lock;
    std::condition_variable posted;
    std::deque<std::function<void()>> queue;
    // Starts as true, the opposite of what the test expects, so a handler that never ran cannot
    // pass. It is atomic because the Java thread writes it while the test thread reads it; the two
    // members below are touched by the draining thread.
    std::atomic<bool> calledOnMainThread{true};
    bool handledOnMainThread = false;
    std::string seen;
};

TEST_F(JavaBridgeTest, ProxyIsCalledOnJavaThreadAndHandsWorkToMainThread) {
    auto listener = std::make_shared<EventListener>();
    EXPECT_EQ(listener->ClassName(), "test.bridge.Echo$Listener");
    JavaObject echo(Echo::kName, "tick");
    // Passing the shared_ptr to the proxy is enough; the bridge presents it to Java as an object.
    echo.Call("notify", listener, 3);

    ASSERT_TRUE(listener->DrainOne());
    EXPECT_FALSE(listener->calledOnMainThread.load());
    EXPECT_TRUE(listener->handledOnMainThread);
    EXPECT_EQ(listener->seen, "tick:3");
    // Instance() gives the host object behind the handle, which lets the test reach C++ members
    // that were never registered. Answer() has to come before ListenerThread() because it performs
    // the join.
    auto* echoObject = dynamic_cast<Echo*>(echo.Instance().get());
    EXPECT_EQ(echoObject->Answer(), "ok");
    EXPECT_NE(echoObject->ListenerThread(), std::this_thread::get_id());
}

TEST_F(JavaBridgeTest, ProxyRefusesUnknownMethodsAndWrongTypes) {
    auto listener = std::make_shared<EventListener>();
    // Wrapping the proxy as a Java object lets the test call it directly on this thread, without
    // going through Echo.
    JavaObject asJava = JavaObject::Wrap(listener, _runtime);
    EXPECT_EQ(asJava.Call<std::string>("onEvent", "x", 1), "ok");
    listener->DrainOne();
    try {
        // The value 1 would fit in an int, but arguments are matched by type and not narrowed, so
        // a long is refused.
        asJava.Call<std::string>("onEvent", "x", std::int64_t{1});
        ADD_FAILURE() << "wrong argument type accepted";
    } catch (const JavaException& e) {
        EXPECT_EQ(e.JavaClassName(), "java.lang.NoSuchMethodError");
        EXPECT_NE(e.Message().find("onEvent(String, int) -> String"), std::string::npos) << e.Message();
    }
    EXPECT_THROW(asJava.Call("onOther"), JavaException);
    // A Java caller that hits a missing method sees the error on its own thread.
    JavaObject echo(Echo::kName);
    // A JavaProxy with no handlers knows no methods, so Echo's call to onEvent fails and the
    // caught class name becomes the answer.
    auto bare = std::make_shared<JavaProxy>("test.bridge.Echo$Listener");
    echo.Call("notify", bare, 1);
    EXPECT_EQ(dynamic_cast<Echo*>(echo.Instance().get())->Answer(), "java.lang.NoSuchMethodError");
}

TEST_F(JavaBridgeTest, NoRuntimeInstalledIsAJavaError) {
    // Constructing a handle is what needs the runtime, so both constructors must throw. TearDown
    // installs the previous runtime again.
    JavaRuntime::Install(nullptr);
    EXPECT_THROW(JavaObject(Echo::kName), JavaException);
    EXPECT_THROW(JavaClass(Echo::kName), JavaException);
}

}  // namespace
}  // namespace engine::java
