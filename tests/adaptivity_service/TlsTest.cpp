// The web service over https: TLS is spoken and the service's certificate is checked, so a
// loopback service with a certificate nobody vouches for is refused.
#include <gtest/gtest.h>

#include <thread>

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include "adaptivity_service/HttpClient.h"

namespace Spatium {
namespace {

using namespace std::chrono_literals;

// A fresh self-signed certificate for 127.0.0.1.
struct SelfSigned {
    EVP_PKEY* key = EVP_EC_gen("P-256");  // quick to make, unlike RSA
    X509* cert = X509_new();
    SelfSigned() {
        // The validity runs from now for 3600 seconds, so the dates give no reason for a refusal.
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        // Issuer and subject are the same name, which makes the certificate self-signed. The
        // signature covers the fields set above, so signing comes last.
        X509_set_issuer_name(cert, name);
        X509_sign(cert, key, EVP_sha256());
    }
    ~SelfSigned() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
};

TEST(TlsTest, UntrustedCertificateIsRefused) {
    SelfSigned identity;
    httplib::SSLServer server(identity.cert, identity.key);
    ASSERT_TRUE(server.is_valid());
    int pings = 0;
    server.Get("/api/connections/ping", [&](const httplib::Request&, httplib::Response& res) {
        ++pings;
        res.status = 200;
    });
    // Binding before the thread starts makes the port known here for the URL.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(1ms);

    // Declared outside the block, so the result can still be read after the client is gone.
    std::shared_ptr<const HttpCall> call;
    {
        HttpClient client;
        HttpRequest request;
        request.url = "https://127.0.0.1:" + std::to_string(port) + "/api/connections/ping";
        request.timeout = 3s;
        call = client.Send(std::move(request));
        // At least 5 s of waiting, beyond the request's own 3 s timeout.
        for (int i = 0; i < 5000 && !call->IsDone(); ++i) std::this_thread::sleep_for(1ms);
    }
    // Stopped and joined before the next ASSERT, which may return early: destroying a joinable
    // thread would end the program. The join also makes it sound to read pings here.
    server.stop();
    thread.join();
    ASSERT_TRUE(call->IsDone());
    EXPECT_FALSE(call->Result().answered);
    // The error has to name the certificate, or a timeout would pass as a refusal.
    EXPECT_NE(call->Result().error.find("certificate"), std::string::npos) << call->Result().error;
    EXPECT_EQ(pings, 0);
}

}  // namespace
}  // namespace Spatium
