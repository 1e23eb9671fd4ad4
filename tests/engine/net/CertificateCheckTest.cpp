// Every client refuses a server whose certificate does not build to a trusted root: a TLS server on
// 127.0.0.1 with a freshly made self-signed certificate must get no exchange through.
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdio>
#include <future>
#include <thread>

#include "engine/io/Path.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/SyncHttpClient.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebTransport.h"
#include "tests/support/NetTestSupport.h"

namespace {

// Writes a self-signed certificate for 127.0.0.1 and its key as PEM files.
void MakeSelfSigned(const std::string& certPath, const std::string& keyPath) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from an hour ago until an hour from now, so the dates give no reason for a refusal.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same name, which together with signing by its own key makes the
    // certificate self-signed.
    X509_set_issuer_name(cert, name);
    // The signature covers the fields set above, so signing comes after the last of them.
    X509_sign(cert, key, EVP_sha256());
    FILE* out = std::fopen(certPath.c_str(), "w");
    PEM_write_X509(out, cert);
    // Closing flushes the file; the server later opens both by path.
    std::fclose(out);
    out = std::fopen(keyPath.c_str(), "w");
    PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(out);
    // The certificate holds its own reference to the public key, so both objects are freed here.
    X509_free(cert);
    EVP_PKEY_free(key);
}

class CertificateCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string cert = engine::Path::Combine(folder.path(), "cert.pem");
        std::string key = engine::Path::Combine(folder.path(), "key.pem");
        MakeSelfSigned(cert, key);
        server = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
        // Fails when the certificate or key could not be loaded. Without this check, a broken
        // server would look like a refused connection.
        ASSERT_TRUE(server->is_valid());
        server->Get("/secret", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
        // Binding happens before the thread starts, so the port is known to Url() and a client can
        // connect before the accept loop runs.
        port = server->bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server->listen_after_bind(); });
    }
    void TearDown() override {
        engine::WebTransport::CancelAll();
        server->stop();
        // stop() ends the listening loop and lets the join return. Destroying a thread that is
        // still joinable would terminate the process, and its lambda uses the server.
        thread.join();
    }
    std::string Url() const { return "https://127.0.0.1:" + std::to_string(port) + "/secret"; }

    testsupport::TempFolder folder;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    int port = 0;
};

TEST_F(CertificateCheckTest, AnUntrustedCertificateGetsNoExchange) {
    engine::SyncHttpRequest request;
    request.url = Url();
    // The blocking client runs on another thread while get() waits for it, so the request captured
    // by reference outlives the call.
    auto reply = std::async(std::launch::async, [&] { return engine::SyncHttpClient::Send(request); }).get();
    EXPECT_FALSE(reply.received);
    EXPECT_EQ(reply.error, "Unable to verify the server's certificate");

    auto web = engine::WebRequest::Get(Url());
    auto operation = web->SendWebRequest();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return operation->isDone(); }));
    EXPECT_EQ(web->result(), engine::WebRequestResult::ConnectionError);
    // Status 0 and empty text show that nothing of the reply, not even its status line, reached
    // the caller.
    EXPECT_EQ(web->responseCode(), 0);
    EXPECT_EQ(web->downloadHandler()->text(), "");

    auto callback = engine::HttpRequest::Create("GET", Url());
    // Starts as true so that the callback has to change it: the test passes when completion
    // arrives with a null response.
    bool answered = true;
    int calls = 0;
    callback->OnCompleted([&](engine::HttpRequest&, const engine::HttpResponse* response) {
        answered = response != nullptr;
        ++calls;
    });
    callback->Send();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return calls > 0; }));
    EXPECT_FALSE(answered);
}

}  // namespace
