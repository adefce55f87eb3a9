// Values the contracts hold beyond the plain scalars: untyped elements by their XML Schema type, 16-bit
// integers within their range, and named arrays that the type registry keeps apart from plain lists.
#include <gtest/gtest.h>

#include <functional>

#include "platform/soap/Registry.h"
#include "platform/soap/Remotable.h"
#include "platform/soap/SoapXml.h"

using namespace erp::soap;

namespace {

// With fresh registries, the count of user types in the array test covers only that test's own
// registrations.
struct Valores : ::testing::Test {
    void SetUp() override {
        destroyRegistries();
        createRegistries();
    }
    void TearDown() override { destroyRegistries(); }
};

// Runs `write` inside a root element and parses the outcome, so a test finds what it wrote as the
// first child of the root.
std::unique_ptr<SoapNode> escreve(const std::function<void(WriteContext&)>& write) {
    QByteArray bytes;
    {
        // The inner block ends the writer before `bytes` is parsed, so nothing can still be
        // pending in it.
        XmlOut out(&bytes);
        WriteContext c{out, true, {}};
        out.start(QStringLiteral("urn:t"), QStringLiteral("raiz"));
        write(c);
        out.end();
        out.finish();
    }
    return parseXml(bytes);
}

} // namespace

// An untyped value has only its xsi:type to say what it is, so each kind must name a schema type
// and come back as the same kind. The shift by 40 gives 1099511627776, too large for an int, and
// so calls for the wider integer type.
TEST_F(Valores, AnUntypedValueTravelsWithItsTypeAndComesBackAsIt) {
    const QVariant casos[] = {QVariant(42),
                              QVariant(qint64(1) << 40),
                              QVariant(true),
                              QVariant(2.5),
                              QVariant(QDateTime(QDate(2026, 12, 18), QTime(5, 30), Qt::UTC)),
                              QVariant(QStringLiteral("Ração"))};
    for (const QVariant& v : casos) {
        const auto xml = escreve([&](WriteContext& c) { XsType<QVariant>::write(c, "urn:t", "v", v, {}); });
        const SoapNode& n = *xml->children.front();
        EXPECT_EQ(n.xsiType.ns, kXsdNs) << v.toString().toStdString();
        ReadContext rc;
        QVariant lido;
        XsType<QVariant>::read(n, rc, lido);
        // Checked apart from the value, because QVariant compares numbers across types: an int 42
        // equals a 64-bit 42.
        EXPECT_EQ(lido.typeId(), v.typeId()) << v.toString().toStdString();
        EXPECT_EQ(lido, v) << v.toString().toStdString();
    }
    // An empty variant has no type to name, so it travels as nil.
    const auto nulo =
        escreve([](WriteContext& c) { XsType<QVariant>::write(c, "urn:t", "v", QVariant(), {}); });
    EXPECT_TRUE(nulo->children.front()->nil);
}

// A qint16 holds -32768 to 32767. The first value is the lowest allowed, the second is one too
// high and must raise an error instead of wrapping round to -32768.
TEST_F(Valores, ASmallIntOutsideItsRangeIsRefused) {
    const auto xml = parseXml("<r><a>-32768</a><b>32768</b></r>");
    ReadContext rc;
    qint16 v = 0;
    XsType<qint16>::read(*xml->children[0], rc, v);
    EXPECT_EQ(v, -32768);
    EXPECT_THROW(XsType<qint16>::read(*xml->children[1], rc, v), ESoapError);
}

namespace {
// Both classes hold int items and differ only as C++ types, which is what the registry tells them
// apart by.
class Lista : public TArray<int> {
public:
    using TArray::TArray;
};
class OutraLista : public TArray<int> {
public:
    using TArray::TArray;
};
} // namespace

TEST_F(Valores, TwoNamedArraysOfOneItemTypeAreTwoRegisteredTypes) {
    RemTypeRegistry().RegisterXSInfo<Lista>("urn:a", "Lista");
    // The third argument is the XML name, so both types are called Lista on the wire and only the
    // namespace separates them.
    RemTypeRegistry().RegisterXSInfo<OutraLista>("urn:b", "OutraLista", "Lista");
    EXPECT_EQ(RemTypeRegistry().userTypes().size(), 2u);
    EXPECT_EQ(RemTypeRegistry().findXml("urn:b", "Lista")->name, "OutraLista");
    const auto xml = escreve([](WriteContext& c) {
        XsType<OutraLista>::write(c, "urn:t", "l", OutraLista{1, 2}, {});
    });
    const SoapNode& l = *xml->children.front();
    ASSERT_EQ(l.children.size(), 2u);
    // The item takes the namespace registered for its array, urn:b, not the urn:t of the element
    // around it, and the XML name of the item type.
    EXPECT_EQ(l.children[0]->name, (XmlName{"urn:b", "int"}));
    // A plain list of the same items was never registered.
    EXPECT_THROW(
        escreve([](WriteContext& c) { XsType<QList<int>>::write(c, "urn:t", "x", QList<int>{}, {}); }),
        ESoapError);
}
