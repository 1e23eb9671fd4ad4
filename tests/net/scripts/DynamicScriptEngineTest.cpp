/*
 * Runs JavaScript through the script engine and checks the results, warnings, errors, limits and
 * reuse of interpreters. A ScriptCommand pairs a source with the name of the function to call;
 * Exec answers with a success result holding JSON and warnings, or an error result holding a
 * message, and the tests tell them apart by a dynamic cast. Interpreters are leased from a shared
 * static pool through JSEngineWrapper, which gives them back on disposal. Tests that count pooled
 * interpreters therefore empty the pool first, and limits are set for a scope before the run they
 * apply to.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "net/scripts/DynamicScriptEngineException.h"
#include "net/scripts/JSEnginePool.h"
#include "net/scripts/JSEngineWrapper.h"
#include "net/scripts/PrintCommandHandler.h"
#include "net/scripts/ScriptCommand.h"
#include "tests/net/scripts/ScriptTestSupport.h"

namespace corvalin::testing {
namespace {

class DynamicScriptEngineTest : public ScriptTest {
protected:
    // Makes a new engine for the call, executes the source's execute function through OffMain and
    // hands back its result.
    std::shared_ptr<ScriptExecResult> Run(const std::string& source, const ScriptParameters& parameters = {}) {
        auto scriptEngine = DownloadEngine();
        return OffMain([&] { return scriptEngine->Exec(ScriptCommand(source, std::string("execute")), parameters); });
    }
    // Gives null when the result is of the other kind, so the tests must check the pointer before
    // using it.
    static const SuccessExecResult* Success(const std::shared_ptr<ScriptExecResult>& result) {
        return dynamic_cast<const SuccessExecResult*>(result.get());
    }
    static const ErrorExecResult* Error(const std::shared_ptr<ScriptExecResult>& result) {
        return dynamic_cast<const ErrorExecResult*>(result.get());
    }
};

TEST_F(DynamicScriptEngineTest, RunsScriptsIntoResultsAndErrors) {
    const std::string small = server().baseUrl() + "/test/small";
    struct Case {
        std::string source;
        std::string json;     // expected result text; empty: an error is expected
        std::string message;  // the error's message, or its start with a trailing '*'
        std::vector<std::string> warnings;
    };
    // A malformed command fails the whole run even when the script catches the exception, as the
    // "swallowed" row shows. A well-formed command that no handler takes is milder: the call
    // returns null to the script and adds a warning. A result that has no JSON form, such as
    // undefined or a function, is an error. The last row checks that the interpreter's own globals
    // are hidden from scripts.
    const Case cases[] = {
        {"function execute(p) { return {a: 1}; }", R"({"a":1})", "", {}},
        {"function execute(p) { return {n: p.n, s: p.s}; }", R"({"n":7,"s":"seven"})", "", {}},
        {"function execute(p) {\n  var x = 1;\n  var = 2;\n}", "", "Line 3, Column 0: *", {}},
        {"function execute(p) {\n  throw new Error('boom');\n}", "", "Line 2, Column 0: boom", {}},
        {"function execute(p) {\n  var r = Global.execute({name: 'DOWNLOAD', verb: 'get', url: '" + small +
             "'});\n  return {keys: Object.keys(r).join(), status: r.status, body: r.body, url: r.request.url};\n}",
         R"({"keys":"headers,status,body,request","status":200,"body":"hello\n","url":")" + small + R"("})", "", {}},
        {"function execute(p) { Global.execute({verb: 'GET'}); return {}; }", "", "Command is malformed", {}},
        {"function execute(p) { try { Global.execute({verb: 'GET'}); } catch (e) {} return {swallowed: true}; }", "",
         "Command is malformed", {}},
        {"function execute(p) { return {r: Global.execute({name: 'print', text: 'hi'})}; }", R"({"r":null})", "",
         {R"(No command found to handle {"name":"print","text":"hi"})"}},
        {"function execute(p) { return {r: Global.execute(null)}; }", R"({"r":null})", "",
         {"Global.execute called with null as argument"}},
        {"function execute(p) { return {r: Global.execute(function () {})}; }", R"({"r":null})", "",
         {"JS object function () { [ecmascript code] } cannot be transformed to JSON object"}},
        {"function execute(p) { Global.execute({name: 'download', url: 'http://127.0.0.1:1/'}); }", "",
         "Value cannot be null.\nParameter name: verb", {}},
        {"function execute(p) { }", "", "The result of execute cannot be transformed to JSON", {}},
        {"function execute(p) { return function () {}; }", "", "The result of execute cannot be transformed to JSON",
         {}},
        {"function execute(p) { return {d: typeof Duktape, r: typeof require, c: typeof CBOR}; }",
         R"({"d":"undefined","r":"undefined","c":"undefined"})", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        auto result = Run(c.source, {{"n", 7}, {"s", "seven"}});
        // An empty json field marks a row that expects an error; such a row needs a non-empty
        // message, because back() is called on it below.
        if (!c.json.empty()) {
            ASSERT_NE(Success(result), nullptr) << (Error(result) ? Error(result)->ErrorMessage() : "");
            EXPECT_EQ(Success(result)->ResultContextJSON(), c.json);
            EXPECT_EQ(Success(result)->Warnings(), c.warnings);
            continue;
        }
        ASSERT_NE(Error(result), nullptr) << Success(result)->ResultContextJSON();
        EXPECT_EQ(Error(result)->FailedCommand(), c.source);
        // The star marks a prefix match: for the syntax error just the position is compared, and
        // the rest of the wording is left open.
        if (c.message.back() == '*') {
            EXPECT_EQ(Error(result)->ErrorMessage().rfind(c.message.substr(0, c.message.size() - 1), 0), 0u)
                << Error(result)->ErrorMessage();
        } else {
            EXPECT_EQ(Error(result)->ErrorMessage(), c.message);
        }
    }
}

TEST_F(DynamicScriptEngineTest, ArgumentsAreChecked) {
    EXPECT_THROW(DynamicScriptEngine(nullptr), engine::ArgumentNullException);
    EXPECT_THROW(ScriptCommand(std::nullopt, std::string("execute")), engine::ArgumentNullException);
    EXPECT_THROW(ScriptCommand(std::string("x"), std::nullopt), engine::ArgumentNullException);
    EXPECT_THROW(ErrorExecResult(std::nullopt, "e"), engine::ArgumentNullException);
    ScriptCommand parsed = ScriptCommand::Parse(R"({"script": "function f() {}", "name": "f"})");
    EXPECT_EQ(parsed.Content(), "function f() {}");
    EXPECT_EQ(parsed.FunctionName(), "f");
    // Valid JSON is not enough: an array cannot supply the script and name fields, so it is
    // refused.
    EXPECT_THROW(ScriptCommand::Parse("[]"), engine::FormatException);
    // The print handler, registered nowhere, logs the text and replies with an empty object.
    PrintCommandHandler print;
    // The command name is matched without regard to case, and a command with no name is not
    // handled.
    EXPECT_TRUE(print.CanHandle({std::string("PRINT")}));
    EXPECT_FALSE(print.CanHandle({std::nullopt}));
    EXPECT_EQ(print.Handle(R"({"name":"print","text":"hello"})", std::chrono::milliseconds(1000)), "{}");
    EXPECT_NE(std::find(logLines.begin(), logLines.end(), "hello"), logLines.end());
}

TEST_F(DynamicScriptEngineTest, GlobalsStayAcrossRunsAndGlobalIsReplaced) {
    auto scriptEngine = DownloadEngine();
    // The test holds one interpreter itself and uses the Exec overload that takes a heap, so that
    // globals from the first run are still there in the second.
    JSEngineWrapper lease(std::make_unique<engine::ScriptHeap>());
    auto run = [&](const std::string& source) {
        engine::ScriptHeap::Object params = DynamicScriptEngine::GetParamsFromHumanWrittenJson(lease.Wrapped(), {});
        auto result = scriptEngine->Exec(lease.Wrapped(), ScriptCommand(source, std::string("execute")), params);
        auto* success = dynamic_cast<const SuccessExecResult*>(result.get());
        return success ? success->ResultContextJSON() : dynamic_cast<const ErrorExecResult*>(result.get())->ErrorMessage();
    };
    // The first run keeps a reference to its Global object in a variable. In the second run that
    // variable still holds an object, but not the current Global, and calling execute on it throws
    // a TypeError: a handle kept from an earlier run cannot issue commands.
    EXPECT_EQ(run("var kept = Global; function execute() { return {n: 1}; }"), R"({"n":1})");
    EXPECT_EQ(run("function execute() {\n  var stale;\n  try { kept.execute(null); } catch (e) { stale = e.name; }\n"
                  "  return {same: kept === Global, kept: typeof kept, stale: stale};\n}"),
              R"({"same":false,"kept":"object","stale":"TypeError"})");
    EXPECT_THROW(DynamicScriptEngine::GetParamsFromHumanWrittenJson(lease.Wrapped(), {{"a", "{not json"}}),
                 engine::ScriptException);
}

TEST_F(DynamicScriptEngineTest, PoolLendsSixteenMakesTheSeventeenthAndTakesEachBackOnce) {
    // The pool is static and keeps what other tests returned, so it is emptied before anything is
    // counted.
    JSEnginePool::ClearForTests();
    JSEnginePool::WarmUp();
    EXPECT_EQ(JSEnginePool::PooledCount(), JSEnginePool::INITIAL_ENGINE_COUNT);
    std::size_t created = JSEnginePool::CreatedCount();
    std::vector<std::unique_ptr<JSEngineWrapper>> leases;
    // The first sixteen leases drain the warmed pool and the seventeenth finds it empty, so
    // exactly one interpreter is created.
    for (int i = 0; i < 17; ++i) leases.push_back(JSEngineWrapper::Acquire());
    EXPECT_EQ(JSEnginePool::PooledCount(), 0u);
    EXPECT_EQ(JSEnginePool::CreatedCount(), created + 1);
    // Disposing twice must return the interpreter once. A second return would put the same heap in
    // the pool twice and lend it to two users.
    leases[0]->Dispose();
    leases[0]->Dispose();
    EXPECT_TRUE(leases[0]->freed());
    EXPECT_EQ(JSEnginePool::PooledCount(), 1u);
    leases.clear();  // the rest dispose as they go
    // One came back by hand and sixteen through the destructors, which makes 17: the extra
    // interpreter is kept, not trimmed to the initial count.
    EXPECT_EQ(JSEnginePool::PooledCount(), 17u);
}

class ScriptLimitsTest : public DynamicScriptEngineTest {
protected:
    // Half a second and 8 MiB, small enough for a runaway script to reach a limit quickly.
    ScriptSettings Tight() {
        ScriptSettings settings;
        settings.timeLimitSeconds = 0.5;
        settings.memoryLimitBytes = 8u * 1024 * 1024;
        return settings;
    }
};

TEST_F(ScriptLimitsTest, LimitsEndRunsAndTheInterpreterIsReplaced) {
    const std::string slow = server().baseUrl() + "/test/slow?ms=5000";
    struct Case {
        std::string source;
        std::string message;
        double timeLimit = 0.5;
    };
    // The second and fourth rows try to survive by catching or by continuing from finally, and the
    // limit must end them anyway. In the fourth, s is doubled to 1024 characters and a.length is
    // appended to make each string new, so fewer than 8192 of them fit in 8 MiB. In the last, 23
    // doublings alone would reach 8 MiB. The memory rows get 60 seconds so that the time limit is
    // not what stops them.
    const Case cases[] = {
        {"function execute() { while (true) {} }", "Script time limit exceeded"},
        {"function execute() { while (true) { try { while (true) {} } catch (e) {} finally { continue; } } }",
         "Script time limit exceeded"},
        {"function execute() { var r = Global.execute({name: 'download', verb: 'GET', url: '" + slow +
             "'}); while (true) {} }",
         "Script time limit exceeded"},
        {"function execute() { var a = [], s = 'x'; while (s.length < 1024) s += s;\n"
         "  while (true) { try { a.push(s + a.length); } catch (e) {} } }",
         "Script memory limit exceeded", 60.0},
        {"function execute() { var s = 'x'; while (true) s += s; }", "Script memory limit exceeded", 60.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        ScriptSettings settings = Tight();
        settings.timeLimitSeconds = c.timeLimit;
        ScopedScriptSettings limits(settings);
        // With the pool emptied, the single interpreter counted after the run can be put down to
        // this run and not to an earlier case.
        JSEnginePool::ClearForTests();
        auto started = std::chrono::steady_clock::now();
        auto result = Run(c.source);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        auto* error = Error(result);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->ErrorMessage(), c.message);
        // A time limit ends the run soon after it passes, with room for a sanitizer build's slower runs;
        // the memory cases' long limit leaves only the memory limit to end them (a loaded sanitizer
        // build needs seconds to fill the heap).
        EXPECT_LT(seconds, c.timeLimit < 1.0 ? c.timeLimit + 6.0 : c.timeLimit) << seconds;
        // The interpreter came back broken and a fresh one took its place.
        ASSERT_EQ(JSEnginePool::PooledCount(), 1u);
        std::unique_ptr<engine::ScriptHeap> pooled = JSEnginePool::AcquireEngine();
        EXPECT_FALSE(pooled->broken());
        // A heap that had just hit the memory limit would hold close to 8 MiB, so less than 1 MiB
        // shows that a new one was put in the pool.
        EXPECT_LT(pooled->bytesInUse(), 1024u * 1024);
    }
}

TEST_F(ScriptLimitsTest, DownloadsReachOnlyHttp) {
    // The first address is plain HTTP and its reply redirects to a file, which checks that the
    // restriction also covers redirect targets and not just the address in the script.
    devservices::ScriptedReply toFile;
    toFile.status = 302;
    toFile.headers = {{"Location", "file:///etc/passwd"}};
    server().ScriptReply("GET", "/test/to-file", toFile);
    auto body = [&](const std::string& url) {
        return Run("function execute() { var r = Global.execute({name: 'download', verb: 'GET', url: '" + url +
                   "'}); return {status: r.status, body: r.body}; }");
    };
    for (std::string url : {"file:///etc/passwd", "ftp://127.0.0.1/etc/passwd"}) {
        auto result = body(url);
        auto* error = Error(result);
        ASSERT_NE(error, nullptr) << url;
        // A passwd file normally has a "root:" entry, so finding that text in the message would
        // mean the file had been read.
        EXPECT_EQ(error->ErrorMessage().find("root:"), std::string::npos);
    }
    auto redirected = body(server().baseUrl() + "/test/to-file");
    ASSERT_NE(Success(redirected), nullptr);
    // A refused redirect does not fail the run as a refused address does: the script goes on and
    // sees status 524 with a substitute body.
    EXPECT_EQ(Success(redirected)->ResultContextJSON(), R"({"status":524,"body":"Timeout Occured"})");
}

TEST_F(ScriptLimitsTest, ThirtyTwoRunsOnPoolTasksAtOnce) {
    // One engine serves the 32 runs at the same time, so Exec must not keep per-run state in it.
    // 32 is also twice the pool's initial count, so runs may need interpreters beyond those.
    auto scriptEngine = DownloadEngine();
    const std::string source = "function execute(p) { var r = Global.execute({name: 'download', verb: 'GET', url: '" +
                               server().baseUrl() + "/test/small'}); return {i: p.i, body: r.body}; }";
    std::vector<engine::Promise<std::string>> runs;
    for (int i = 0; i < 32; ++i) {
        // The task captures copies of the engine pointer, the source and i, so it does not depend
        // on the loop variable, which has moved on by the time the task runs.
        runs.push_back(AsyncManager::ExecuteOnAnotherThread([scriptEngine, source, i] {
            auto result = scriptEngine->Exec(ScriptCommand(source, std::string("execute")), {{"i", i}});
            auto* success = dynamic_cast<const SuccessExecResult*>(result.get());
            return success ? success->ResultContextJSON() : dynamic_cast<const ErrorExecResult*>(result.get())->ErrorMessage();
        }));
    }
    for (int i = 0; i < 32; ++i) {
        ASSERT_TRUE(FramesUntilSettled(runs[i]));
        std::string json;
        // json is local to this pass and captured by reference, so the promise has to be settled
        // first for the handler to fill it before the comparison.
        runs[i].Then([&json](const std::string& text) { json = text; });
        // Each result must carry the i its own run was given; parameters or replies mixed up
        // between interpreters would show here.
        EXPECT_EQ(json, R"({"i":)" + std::to_string(i) + R"(,"body":"hello\n"})");
    }
}

}  // namespace
}  // namespace corvalin::testing
