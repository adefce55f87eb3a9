// The registries: module-owned lifetime, first registration wins, flags added, items named.
#include <gtest/gtest.h>

#include "SoapTypes.h"
#include "platform/soap/Registry.h"
#include "platform/soap/Remotable.h"

using namespace erp::soap;
using namespace soaptest;

namespace {

// Recreating the registries for each test is what makes exact checks possible, such as the full
// list of interface names or the order of the user types.
struct FreshRegistries : ::testing::Test {
    void SetUp() override {
        destroyRegistries();
        createRegistries();
    }
    void TearDown() override { destroyRegistries(); }
};

} // namespace

// Registration info texts name their values as Key="value"; a key inside a longer name is not the key.
TEST(InfoValue, ReadsTheNamedValueOnly) {
    // A key has to match as a whole name, so XNamespace and NamespaceX do not count, while blanks
    // around the equals sign do no harm. A value without quotes, an unclosed quote, an empty value
    // and a missing key all give an empty string, so a caller cannot tell these apart.
    const struct {
        const char* info;
        const char* key;
        const char* expected;
    } cases[] = {
        {R"(Namespace="urn:a" ReturnName="r")", "Namespace", "urn:a"},
        {R"(Namespace="urn:a" ReturnName="r")", "ReturnName", "r"},
        {R"(Namespace = "urn:b")", "Namespace", "urn:b"},
        {R"(XNamespace="x" Namespace="y")", "Namespace", "y"},
        {R"(NamespaceX="x")", "Namespace", ""},
        {R"(Namespace=urn)", "Namespace", ""},
        {R"(Namespace="open)", "Namespace", ""},
        {R"(Namespace="")", "Namespace", ""},
        {"", "Namespace", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.info);
        EXPECT_EQ(erp::soap::infoValue(QString::fromUtf8(c.info), QString::fromUtf8(c.key)),
                  QString::fromUtf8(c.expected));
    }
}

TEST_F(FreshRegistries, ReloadLeavesNoStaleEntries) {
    registerPessoaService(true);
    ASSERT_EQ(InvRegistry().names(), QStringList{"IPessoas"});
    ASSERT_NE(RemTypeRegistry().find(typeid(Pessoa)), nullptr);

    // Plays the unloading and reloading of the module. In between neither registry may exist, or
    // old entries could survive.
    destroyRegistries();
    EXPECT_FALSE(registriesExist());
    createRegistries();

    EXPECT_TRUE(InvRegistry().names().isEmpty());
    // An unknown type gives null, not an error. userTypes() leaves the built-in types out, so it
    // is empty although QString is found below.
    EXPECT_EQ(RemTypeRegistry().find(typeid(Pessoa)), nullptr);
    EXPECT_TRUE(RemTypeRegistry().userTypes().empty());
    // The built-in types come back with the fresh registry.
    ASSERT_NE(RemTypeRegistry().find(typeid(QString)), nullptr);
    EXPECT_EQ(RemTypeRegistry().find(typeid(QString))->xmlName, "string");
}

TEST_F(FreshRegistries, KeepsWhatTheCallsState) {
    registerPessoaService(true);
    auto& inv = InvRegistry();
    // Flags of a parameter registered twice are added together.
    inv.RegisterParamInfo("IPessoas", "Gravar", "pessoa", "", pfOptional);
    const InterfaceInfo* i = inv.find("IPessoas");
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->ns, kServiceNs);
    EXPECT_EQ(i->encoding, "utf-8");
    EXPECT_TRUE(i->document);
    // %operationName% in the registered template is replaced by the method name.
    EXPECT_EQ(i->soapAction("Gravar"), kServiceNs + "/IPessoas/Gravar");
    const MethodInfo* m = i->method("Gravar");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->returnName, "GravarResult");
    // The value of pfOptional | pfNillable, the flags registerPessoaService gives for the result.
    EXPECT_EQ(m->returnFlags, 5);
    ASSERT_EQ(m->params.size(), 1u);
    // The second registration passed an empty info text. It adds its flag but does not clear the
    // namespace set by the first.
    EXPECT_EQ(m->params[0].ns, kDataNs);
    EXPECT_EQ(m->params[0].flags, pfNillable | pfOptional);

    // A class keeps its first registration; an external name is its XML name.
    auto& types = RemTypeRegistry();
    // Registers Pessoa again under another namespace and name; the lookups below must still show
    // the first entry.
    types.RegisterXSClass<Pessoa>("urn:outro", "Pessoa2", "Outra");
    EXPECT_EQ(types.find(typeid(Pessoa))->ns, kDataNs);
    EXPECT_EQ(types.find(typeid(Pessoa))->xmlName, "Pessoa");
    types.RegisterXSClass<Fone>("urn:x", "Fone2", "Fone");
    // Comes from the property's registered ArrayItemName.
    EXPECT_EQ(types.arrayItemName(typeid(Pessoa), "Fones"), "Fone");
    EXPECT_EQ(types.find(typeid(Kind))->enumNames, (QStringList{"Fisica", "Juridica"}));
    std::vector<QString> order;
    for (const TypeInfo* t : types.userTypes())
        order.push_back(t->name);
    // The order of first registration. Registering Pessoa and Fone again neither moved nor doubled
    // them.
    EXPECT_EQ(order, (std::vector<QString>{"Pessoa", "Fone", "ArrayOfFone", "Kind"}));
}

TEST_F(FreshRegistries, WithoutCreateTheFirstUseCreatesThem) {
    // SetUp has already created the registries, so they have to go first. The lookup that follows
    // then builds them on demand, with the built-in types in place.
    destroyRegistries();
    EXPECT_EQ(RemTypeRegistry().find(typeid(int))->xmlName, "int");
    EXPECT_TRUE(registriesExist());
}
