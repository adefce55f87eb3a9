/*
 * Exercises the HTTP client over real loopback sockets, along with the multipart form it can post.
 * A typical test starts a canned server, makes one or more calls, then checks both sides: the
 * request the server recorded and the response or EHttpError the caller got. Failures fall into
 * two groups, an HTTP status with its body or a socket error number with status 0, and the tests
 * keep the two apart. Environment variables and the default TLS configuration are shared by the
 * whole process, so tests that change them do so through scoped guards.
 */
#include "platform/net/HttpClient.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QSslCertificate>
#include <QSslKey>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "platform/net/CannedHttpServer.h"
#include "platform/net/LoopbackCertificate.h"
#include "platform/net/MultipartForm.h"
#include "support/ScopedState.h"

using namespace erp::net;
using erp::test::CannedHttpServer;
using erp::test::cannedResponse;
using erp::test::ScopedEnv;

namespace {

// Runs `call`, which must throw EHttpError, and hands the error back.
EHttpError expectHttpError(const std::function<void()>& call) {
    try {
        call();
    } catch (const EHttpError& e) {
        return e;
    }
    // ADD_FAILURE records the failure without leaving the function, so a placeholder error is
    // returned and the caller's remaining checks still run.
    ADD_FAILURE() << "no EHttpError";
    return EHttpError("none", {});
}

} // namespace

TEST(HttpClient, EachMethodSendsItsBodyAsUtf8AndDeliversTheAnswer) {
    struct Case {
        const char* method;
        std::function<HttpResponse(HttpClient&, const QString&)> call;
        QByteArray body;
    };
    const QString text = QStringLiteral("{\"nome\":\"Ração São João\"}");
    // The lambdas give the four differently shaped calls one signature. Those with a body capture
    // text by reference, so text has to outlive the table.
    const Case cases[] = {
        {"GET", [](HttpClient& c, const QString& url) { return c.get(url); }, ""},
        {"POST", [&](HttpClient& c, const QString& url) { return c.post(url, text); }, text.toUtf8()},
        {"PUT", [&](HttpClient& c, const QString& url) { return c.put(url, text); }, text.toUtf8()},
        {"DELETE", [&](HttpClient& c, const QString& url) { return c.sendDelete(url, text); }, text.toUtf8()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // A new server for each case keeps its request list down to this call alone, which the
        // size check below relies on.
        CannedHttpServer server({cannedResponse(201, "Created", "{\"ok\":\"sim ✓\"}", "X-Id: 7\r\n")});
        HttpClient client;
        const HttpResponse response = c.call(client, server.url("/api/v1/lotes?id=3"));
        ASSERT_EQ(server.requests().size(), 1);
        const auto& request = server.requests().first();
        EXPECT_EQ(request.method, c.method);
        EXPECT_EQ(request.target, "/api/v1/lotes?id=3");
        EXPECT_EQ(request.body, c.body);
        // GET has an empty body in the table, so no content type is demanded of it.
        if (!c.body.isEmpty()) {
            EXPECT_EQ(request.header("Content-Type"), "application/json; charset=utf-8");
        }
        EXPECT_EQ(response.status, 201);
        EXPECT_EQ(response.text(), QStringLiteral("{\"ok\":\"sim ✓\"}"));
        // The server sent "X-Id"; asking for "x-id" shows that response headers are looked up
        // without regard to case.
        EXPECT_EQ(response.header("x-id"), "7");
    }
}

TEST(HttpClient, SendsBasicAuthWithoutAChallengeAndCustomHeadersExactly) {
    CannedHttpServer server({cannedResponse(200, "OK")});
    HttpClient client;
    client.setBasicAuth("usuário", "s3nha:x");
    client.setHeader("X-Token", "AbC.123==");
    client.setHeader("X-Empresa", "1");
    client.setHeader("X-Token", "AbC.124=="); // replaces, keeps one header
    client.post(server.url(), "{}");

    ASSERT_EQ(server.requests().size(), 1); // no 401 round trip before the credentials
    const QByteArray head = server.requests().first().head;
    // The expected credentials are the Base64 of the UTF-8 bytes of user, colon, password. This
    // password holds a colon itself, which must pass through unchanged. The line breaks on both
    // sides make the match cover the whole header line, not just part of it.
    EXPECT_TRUE(head.contains("\r\nAuthorization: Basic " +
                              QStringLiteral("usuário:s3nha:x").toUtf8().toBase64() + "\r\n"))
        << head.constData();
    EXPECT_TRUE(head.contains("\r\nX-Token: AbC.124==\r\n")) << head.constData();
    EXPECT_TRUE(head.contains("\r\nX-Empresa: 1\r\n")) << head.constData();
    EXPECT_EQ(head.count("X-Token"), 1);
}

TEST(HttpClient, HeadersWithLineBreaksAreRefused) {
    CannedHttpServer server({cannedResponse(200, "OK")});
    HttpClient client;
    const std::pair<QByteArray, QByteArray> bad[] = {
        {"X-Token", "a\r\nX-Injetado: 1"},
        {"X-Token", "a\nX-Injetado: 1"},
        {"X-Token", "a\rb"},
        {"X-A\r\nX-Injetado", "1"},
        {"", "1"},
    };
    // A lone CR or a lone LF is refused just like the pair, in the name as well as in the value,
    // and an empty name is refused too. Any break that got through would start a new header line
    // in the request.
    for (const auto& [name, value] : bad)
        EXPECT_THROW(client.setHeader(name, value), EHttpError) << name.constData() << value.constData();
    // The content type argument ends up in a header as well, so it gets the same refusal.
    EXPECT_THROW(client.post(server.url(), "{}", "text/plain\r\nX-Injetado: 1"), EHttpError);
    client.post(server.url(), "{}");
    // Exactly one request shows that the refused post never reached the server and that the
    // refused headers did not spoil the client for the next call.
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_FALSE(server.requests().first().head.contains("X-Injetado"));
}

TEST(HttpClient, RedirectIsHandedBackNotFollowed) {
    // The second answer is there only to expose a followed redirect: the request count would
    // become 2 and no error would be thrown.
    CannedHttpServer server({cannedResponse(302, "Found", "moved", "Location: /outro\r\n"),
                             cannedResponse(200, "OK", "followed")});
    HttpClient client;
    const EHttpError e = expectHttpError([&] { client.get(server.url("/inicio")); });
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_EQ(e.status(), 302);
    EXPECT_EQ(e.response().header("Location"), "/outro");
    EXPECT_EQ(e.body(), "moved");
}

TEST(HttpClient, ErrorStatusRaisesWithStatusAndBody) {
    struct Case {
        int status;
        QByteArray reason;
    };
    // 300 is in the list because the error range starts right above the 2xx codes, not at 400.
    for (const Case& c : {Case{500, "Internal Server Error"}, Case{401, "Unauthorized"},
                          Case{404, "Not Found"}, Case{300, "Multiple Choices"}}) {
        SCOPED_TRACE(c.status);
        CannedHttpServer server({cannedResponse(c.status, c.reason, "{\"erro\":\"Lote não encontrado\"}")});
        HttpClient client;
        const EHttpError e = expectHttpError([&] { client.post(server.url(), "{}"); });
        EXPECT_EQ(e.status(), c.status);
        // Zero here tells a server that answered with an error apart from a connection that
        // failed.
        EXPECT_EQ(e.socketError(), 0);
        EXPECT_EQ(QString::fromUtf8(e.body()), QStringLiteral("{\"erro\":\"Lote não encontrado\"}"));
        EXPECT_TRUE(e.Message().contains(QString::number(c.status))) << e.what();
    }
}

TEST(HttpClient, RefusedConnectionIsSocketError10061) {
    quint16 port;
    {
        // Port 0 lets the system choose a free port. When the block ends the listener closes,
        // leaving a port number on which nothing listens, so the connection is refused at once
        // instead of timing out.
        QTcpServer closed;
        ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
        port = closed.serverPort();
    }
    HttpClient client;
    const EHttpError e =
        expectHttpError([&] { client.post(QStringLiteral("http://127.0.0.1:%1/x").arg(port), "{}"); });
    // "Socket Error # " is 15 characters long, so the five digits start at index 15. Changing the
    // prefix would shift the number for those callers.
    EXPECT_EQ(e.Message().mid(15, 5), "10061"); // callers read the number by position
    EXPECT_TRUE(e.Message().startsWith("Socket Error # 10061\n")) << e.what();
    // The prefix, the number and the line feed take 15 + 5 + 1 = 21 characters; anything longer
    // means a description follows.
    EXPECT_GT(e.Message().size(), 21);
    EXPECT_EQ(e.status(), 0);
    EXPECT_EQ(e.socketError(), 10061);
}

TEST(HttpClient, SilentPeerTimesOutAtTheShorterOfCallerAndSafetyLimits) {
    struct Case {
        const char* safety; // TORQA_HTTP_TIMEOUT_MS
        int caller;
        int expected;
    };
    // The effective limit is the smaller of the two, with a caller value of 0 meaning none: 200
    // against a setting of 200 and a caller's 30000, and 60000 when the setting cannot be read and
    // the caller gives nothing.
    const Case cases[] = {
        {"", 200, 200},      // caller's own, shorter than the default safety limit
        {"200", 0, 200},     // no caller limit: the setting
        {"200", 30000, 200}, // a longer caller limit does not lift the safety limit
        {"abc", 0, 60000},   // unusable setting: default
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.safety << " / " << c.caller);
        ScopedEnv env("TORQA_HTTP_TIMEOUT_MS", c.safety);
        HttpClient client;
        client.setTimeout(c.caller);
        EXPECT_EQ(client.effectiveTimeout(), c.expected);
        // The default of 60000 ms is checked by value only; waiting for it would hold up the run
        // for a minute.
        if (c.expected > 1000) continue;
        // The empty response keeps the connection open without an answer, so only the client's own
        // timer can end the call.
        CannedHttpServer server({QByteArray()});
        QElapsedTimer clock;
        clock.start();
        const EHttpError e = expectHttpError([&] { client.get(server.url()); });
        // The 5 ms of slack allows for a timer that fires slightly early; the upper bound is loose
        // so that a busy machine does not fail the test.
        EXPECT_GE(clock.elapsed(), c.expected - 5);
        EXPECT_LT(clock.elapsed(), 10000);
        // The request did arrive, so what timed out was the wait for the answer, not the
        // connection.
        EXPECT_EQ(server.requests().size(), 1);
        EXPECT_TRUE(e.Message().startsWith("Socket Error # 10060\n")) << e.what();
    }
}

// An answer past the caller's limit is dropped while it arrives, declared or not; one cut on the way is
// never delivered as an answer.
TEST(HttpClient, AnAnswerPastItsLimitOrCutOnTheWayIsAFailure) {
    const QByteArray big(5000, 'a');
    struct Case {
        const char* name;
        QByteArray wire;
        bool delivered;
        const char* message; // start of the error
    };
    // The limit is inclusive: exactly 1000 bytes are delivered. The undeclared case has no
    // Content-Length, so the client can notice the excess only by counting what arrives. The 500
    // case reports the limit rather than the status. The cut case promises 900 bytes but sends 14
    // before closing, which counts as a socket error although the status line said 200.
    const Case cases[] = {
        {"within the limit", cannedResponse(200, "OK", QByteArray(1000, 'a')), true, ""},
        {"declared past it", cannedResponse(200, "OK", big), false,
         "A resposta de serviço de teste passou do limite de 1000 bytes e foi descartada."},
        {"undeclared past it", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + big, false,
         "A resposta de serviço de teste passou do limite de 1000 bytes e foi descartada."},
        {"an error status past it", cannedResponse(500, "Error", big), false,
         "A resposta de serviço de teste passou do limite"},
        {"cut short", "HTTP/1.1 200 OK\r\nContent-Length: 900\r\nConnection: close\r\n\r\n{\"status\":\"OK\"",
         false, "Socket Error # "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CannedHttpServer server({c.wire});
        HttpClient client;
        // The second argument is the name that the error message gives to the service, as the
        // expected texts above show.
        client.setResponseLimit(1000, QStringLiteral("serviço de teste"));
        if (c.delivered) {
            EXPECT_EQ(client.get(server.url()).body.size(), 1000);
            continue;
        }
        const EHttpError e = expectHttpError([&] { client.get(server.url()); });
        EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8(c.message))) << e.what();
        // Not even the part received before the failure is handed over, so a caller cannot mistake
        // a fragment for an answer.
        EXPECT_TRUE(e.body().isEmpty());
    }
}

TEST(HttpClient, ALimitSettingFallsBackWhenUnsetOrUnusable) {
    // Zero and negative numbers fall back to 77 like text does, so a setting cannot switch the
    // limit off. Blanks around a valid number are ignored.
    for (const auto& [value, expected] :
         {std::pair<const char*, qint64>{"", 77}, {"abc", 77}, {"-5", 77}, {"0", 77}, {" 2048 ", 2048}}) {
        ScopedEnv env("TORQA_TESTE_LIMITE", value);
        EXPECT_EQ(HttpClient::limitSetting("TORQA_TESTE_LIMITE", 77), expected) << value;
    }
}

TEST(HttpClient, CookiesStayWithTheirClient) {
    CannedHttpServer server(
        {cannedResponse(200, "OK", "", "Set-Cookie: sessao=abc123; Path=/\r\n"), cannedResponse(200, "OK")});
    HttpClient first;
    HttpClient second;
    first.get(server.url("/login"));
    first.get(server.url("/dados"));
    // The second client asks the same server for the same path after the cookie was issued, so a
    // cookie store shared between clients would show up here. The server repeats its last answer
    // for this third request.
    second.get(server.url("/dados"));
    ASSERT_EQ(server.requests().size(), 3);
    EXPECT_EQ(server.requests()[0].header("Cookie"), "");
    EXPECT_EQ(server.requests()[1].header("Cookie"), "sessao=abc123");
    EXPECT_EQ(server.requests()[2].header("Cookie"), "");
}

TEST(Multipart, FieldsInOrderThenTheFilePart) {
    QTemporaryDir dir;
    const QString path = dir.filePath("nota fiscal.pdf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length is given because the content holds a NUL byte, at which a plain C string would
    // end. The 21 counts bytes: the accented letter takes two.
    file.write(QByteArray("%PDF-1.4\r\n\x00\xff binário", 21));
    // Closing writes out what is still buffered, so the form finds the complete file.
    file.close();

    MultipartForm form;
    form.addField("tipo", "NF");
    form.addField("descrição", "Lote 12 – açúcar");
    form.addField("a", "");
    form.setFile(path);

    CannedHttpServer server({cannedResponse(200, "OK")});
    HttpClient client;
    client.post(server.url("/upload"), form);
    ASSERT_EQ(server.requests().size(), 1);
    const auto& request = server.requests().first();
    EXPECT_EQ(request.header("Content-Type"), "multipart/form-data; boundary=" + form.boundary());

    const QByteArray b = "--" + form.boundary();
    // The whole body is compared byte for byte. Names and values travel as raw UTF-8, the empty
    // field still gets its part, with nothing between the blank line and the next boundary, and
    // the file comes last under the name "file". The final boundary carries two extra dashes,
    // which mark the end of the form.
    const QByteArray expected =
        b + "\r\nContent-Disposition: form-data; name=\"tipo\"\r\n\r\nNF\r\n" + b +
        "\r\nContent-Disposition: form-data; name=\"" + QStringLiteral("descrição").toUtf8() + "\"\r\n\r\n" +
        QStringLiteral("Lote 12 – açúcar").toUtf8() + "\r\n" + b +
        "\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n\r\n" + b +
        "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"nota fiscal.pdf\"\r\n"
        "Content-Type: application/pdf\r\n\r\n" +
        QByteArray("%PDF-1.4\r\n\x00\xff binário", 21) + "\r\n" + b + "--\r\n";
    EXPECT_EQ(request.body, expected);
}

TEST(Multipart, UnreadableFileIsLeftOut) {
    QTemporaryDir dir;
    // The second path exists but is a directory, so checking for existence alone would not be
    // enough.
    for (const QString& path : {dir.filePath("nao-existe.xml"), dir.path()}) {
        SCOPED_TRACE(path.toStdString());
        MultipartForm form;
        form.addField("id", "5");
        form.setFile(path);
        const QByteArray b = "--" + form.boundary();
        // The form stays well formed without the file: the one field, then the closing boundary.
        EXPECT_EQ(form.body(),
                  b + "\r\nContent-Disposition: form-data; name=\"id\"\r\n\r\n5\r\n" + b + "--\r\n");
    }
}

TEST(Multipart, FileTypeComesFromTheExtension) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QByteArray mime;
    };
    // Each file has the same XML-like content, so a type guessed from the bytes would give the
    // wrong answer for three of the four. "b.JPG" shows that the case of the extension does not
    // matter, and a name without one gets the generic binary type.
    for (const Case& c : {Case{"a.xml", "application/xml"}, Case{"b.JPG", "image/jpeg"},
                          Case{"c.txt", "text/plain"}, Case{"sem-extensao", "application/octet-stream"}}) {
        SCOPED_TRACE(c.name);
        QFile file(dir.filePath(c.name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<x/>");
        file.close();
        MultipartForm form;
        form.setFile(file.fileName());
        EXPECT_TRUE(form.body().contains("\r\nContent-Type: " + c.mime + "\r\n\r\n<x/>\r\n"))
            << form.body().constData();
    }
}

TEST(HttpClient, TlsPeerMustPresentATrustedCertificate) {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    const QSslCertificate certificate(erp::test::kLoopbackCertificate);
    tls.setLocalCertificate(certificate);
    tls.setPrivateKey(QSslKey(erp::test::kLoopbackKey, QSsl::Rsa));
    // The server asks nothing of the client's certificate, so the client's check of the server is
    // the one being tested.
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);

    {
        CannedHttpServer server({cannedResponse(200, "OK", "segredo")}, tls);
        HttpClient client;
        const EHttpError e = expectHttpError([&] { client.get(server.url()); });
        EXPECT_EQ(e.status(), 0);
        EXPECT_TRUE(e.Message().startsWith("Socket Error # ")) << e.what();
        // The handshake failed before any HTTP was sent, so neither the path nor any header
        // reached the untrusted peer.
        EXPECT_TRUE(server.requests().isEmpty());
    }

    // The same peer, once its certificate is trusted, is served: the refusal above was the check.
    const QSslConfiguration original = QSslConfiguration::defaultConfiguration();
    // The default configuration belongs to the whole process; without this guard later tests would
    // go on trusting the loopback certificate, even after a failure here.
    const auto restore = qScopeGuard([&original] { QSslConfiguration::setDefaultConfiguration(original); });
    QSslConfiguration trusting = original;
    trusting.addCaCertificate(certificate);
    QSslConfiguration::setDefaultConfiguration(trusting);
    CannedHttpServer server({cannedResponse(200, "OK", "segredo")}, tls);
    HttpClient client;
    HttpResponse response;
    EXPECT_NO_THROW(response = client.get(server.url()));
    EXPECT_EQ(response.body, "segredo");
}
