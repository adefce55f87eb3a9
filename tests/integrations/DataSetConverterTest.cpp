// Rows as JSON and JSON back into rows; the JSON field maps built at load.
#include <QDateTime>
#include <gtest/gtest.h>

#include "integrations/DataSetConverter4D.h"
#include "integrations/UDeDadosParaJSON.h"
#include "platform/db/ClientDataset.h"
#include "platform/db/Field.h"

namespace erp::test {
namespace {

using db::FieldType;
using net::OrderedJson;

// One field of every type the converter knows, in mixed-case names.
void defineCampos(db::ClientDataset& ds) {
    // The order of these definitions is the order of the keys in the JSON text that the tests
    // compare.
    ds.AddFieldDef(QStringLiteral("Nome_Produtor"), FieldType::String, 60);
    ds.AddFieldDef(QStringLiteral("OBS"), FieldType::Memo);
    ds.AddFieldDef(QStringLiteral("QTD"), FieldType::Integer);
    ds.AddFieldDef(QStringLiteral("CODIGO_GRANDE"), FieldType::LargeInt);
    ds.AddFieldDef(QStringLiteral("Peso"), FieldType::Float);
    ds.AddFieldDef(QStringLiteral("ALIQUOTA"), FieldType::BCD);
    ds.AddFieldDef(QStringLiteral("VALOR"), FieldType::Currency);
    ds.AddFieldDef(QStringLiteral("ATIVO"), FieldType::Boolean);
    ds.AddFieldDef(QStringLiteral("DATA"), FieldType::Date);
    ds.AddFieldDef(QStringLiteral("MOMENTO"), FieldType::DateTime);
    ds.AddFieldDef(QStringLiteral("HORA"), FieldType::Time);
    ds.AddFieldDef(QStringLiteral("FOTO"), FieldType::Blob);
    ds.CreateDataSet();
}

TEST(DataSetConverter, EachTypeAndItsNullBecomeTheirJsonValuesUnderLowerCaseKeys) {
    db::ClientDataset ds;
    defineCampos(ds);
    ds.Append();
    ds.FieldByName("Nome_Produtor")->SetAsString(QStringLiteral("José \"Zé\" Souza"));
    ds.FieldByName("OBS")->SetAsString(QStringLiteral("linha 1\nlinha 2"));
    ds.FieldByName("QTD")->SetAsInteger(42);
    // This is 2^53 + 1, the first whole number a double cannot hold. If the value passed through
    // one on its way to JSON, it would end in 992.
    ds.FieldByName("CODIGO_GRANDE")->SetValue(qlonglong(9007199254740993LL));
    ds.FieldByName("Peso")->SetAsFloat(540.5);
    ds.FieldByName("ALIQUOTA")->SetAsFloat(2.3);
    ds.FieldByName("VALOR")->SetAsFloat(1234.5);
    ds.FieldByName("ATIVO")->SetAsBoolean(true);
    ds.FieldByName("DATA")->SetAsDateTime(QDateTime(QDate(2027, 1, 5), QTime(0, 0)));
    ds.FieldByName("MOMENTO")->SetAsDateTime(QDateTime(QDate(2026, 3, 4), QTime(7, 8, 9)));
    // A time of day sits on 1899-12-30, day zero of the OLE date format; just the time reaches the
    // JSON.
    ds.FieldByName("HORA")->SetAsDateTime(QDateTime(QDate(1899, 12, 30), QTime(23, 5, 1)));
    // The length is given because the data starts with a zero byte, which would otherwise end the
    // string at once. In JSON the bytes are unsigned numbers, so 0xff becomes 255 and not -1.
    ds.FieldByName("FOTO")->SetAsBytes(QByteArray("\x00\xff\x10", 3));
    ds.Post();
    // Posted without setting anything, so every field of the second row is null.
    ds.Append();
    ds.Post();

    ds.First();
    // Currency becomes text with a decimal comma and two places, "1234,50", while float and BCD
    // values stay JSON numbers.
    EXPECT_EQ(
        RetornaJsonObject(ds)->toJson(),
        R"({"nome_produtor":"José \"Zé\" Souza","obs":"linha 1\nlinha 2","qtd":42,)"
        R"("codigo_grande":9007199254740993,"peso":540.5,"aliquota":2.3,"valor":"1234,50","ativo":true,)"
        R"("data":"2027-01-05","momento":"2026-03-04 07:08:09","hora":"23:05:01","foto":[0,255,16]})");
    ds.Last();
    // Nulls depend on the type: text gives "", integers and floats 0, a boolean false and a blob
    // []. BCD, currency, date, date-time and time give a JSON null.
    EXPECT_EQ(
        RetornaJsonObject(ds)->toJson(),
        R"({"nome_produtor":"","obs":"","qtd":0,"codigo_grande":0,"peso":0,"aliquota":null,"valor":null,)"
        R"("ativo":false,"data":null,"momento":null,"hora":null,"foto":[]})");
}

TEST(DataSetConverter, RowsAsArrayWalksEveryRowAndComesBack) {
    db::ClientDataset ds;
    ds.AddFieldDef(QStringLiteral("N"), FieldType::Integer);
    ds.CreateDataSet();
    EXPECT_FALSE(RetornaJsonArray(ds).has_value()); // an empty dataset gives nothing
    EXPECT_FALSE(RetornaJsonObject(ds).has_value());
    for (int n : {1, 2, 3}) {
        ds.Append();
        ds.FieldByName("N")->SetAsInteger(n);
        ds.Post();
    }
    // Starts from the middle row to show two things: the walk still begins at the first row, and
    // the cursor is back on row 2 afterwards.
    ds.SetRecNo(2);
    EXPECT_EQ(RetornaJsonArray(ds)->toJson(), R"([{"n":1},{"n":2},{"n":3}])");
    EXPECT_EQ(ds.RecNo(), 2);

    // Caught by hand and not with EXPECT_THROW because the message is compared too; ADD_FAILURE()
    // reports the case where nothing is thrown.
    try {
        TDataSetConverter::New()->RecordAsObject();
        ADD_FAILURE();
    } catch (const EDataSetConverterException& e) {
        EXPECT_EQ(e.Message(), "DataSet Uninformed.");
    }
    try {
        TJSONConverter::New()->AppendTo(ds);
        ADD_FAILURE();
    } catch (const EDataSetConverterException& e) {
        EXPECT_EQ(e.Message(), "JSON Value Uninformed.");
    }
}

TEST(DataSetConverter, JsonIsWrittenBackByLowerCaseKeysAndRefusesWrongValues) {
    db::ClientDataset ds;
    defineCampos(ds);
    // The second element is itself an array, and the object in it has to become a row like any
    // other, which makes two. "qtd" comes as the text "7" and has to arrive as the integer 7.
    const OrderedJson linhas = OrderedJson::parse(QByteArray(
        R"([{"nome_produtor":"Ana","qtd":"7","peso":12.25,"momento":"2026-03-04 07:08:09","data":"2027-01-05",)"
        R"("hora":"23:05:01","foto":[1,2],"ativo":true,"Valor":99},[{"nome_produtor":"Bia","peso":null}]])"));
    // Keys are compared with the field names in lower case, so "nome_produtor" reaches
    // Nome_Produtor, but "Valor" does not reach VALOR.
    TConverter::New()->ForJSON(linhas)->AppendTo(ds);
    ASSERT_EQ(ds.RecordCount(), 2);
    ds.First();
    EXPECT_EQ(ds.FieldByName("Nome_Produtor")->AsString(), "Ana");
    EXPECT_EQ(ds.FieldByName("QTD")->AsInteger(), 7);
    EXPECT_DOUBLE_EQ(ds.FieldByName("Peso")->AsFloat(), 12.25);
    EXPECT_EQ(ds.FieldByName("MOMENTO")->AsDateTime(), QDateTime(QDate(2026, 3, 4), QTime(7, 8, 9)));
    EXPECT_EQ(ds.FieldByName("DATA")->AsDateTime().date(), QDate(2027, 1, 5));
    EXPECT_EQ(ds.FieldByName("HORA")->AsDateTime().time(), QTime(23, 5, 1));
    EXPECT_EQ(ds.FieldByName("FOTO")->AsBytes(), QByteArray("\x01\x02", 2));
    EXPECT_TRUE(ds.FieldByName("ATIVO")->AsBoolean());
    EXPECT_TRUE(ds.FieldByName("VALOR")->IsNull()) << "a mixed-case key matches no field";
    ds.Next();
    EXPECT_EQ(ds.FieldByName("Nome_Produtor")->AsString(), "Bia");
    EXPECT_TRUE(ds.FieldByName("Peso")->IsNull());

    // Updating writes over the current row instead of adding one.
    ds.First();
    TConverter::New()->ForJSON(OrderedJson::parse(QByteArray(R"({"qtd":9})")))->UpdateIn(ds);
    EXPECT_EQ(ds.RecordCount(), 2);
    EXPECT_EQ(ds.FieldByName("QTD")->AsInteger(), 9);

    struct Caso {
        const char* json;
        const char* mensagem;
    };
    // One case each for a float, a date-time and a blob field. The message quotes the refused
    // value and the key in lower case, even where the field is defined as Peso or MOMENTO.
    const Caso casos[] = {
        {R"({"peso":"pesado"})", "Valor [pesado] inválido para o campo [peso]"},
        {R"({"momento":"ontem"})", "Valor [ontem] inválido para o campo [momento]"},
        {R"({"foto":"abc"})", "Valor [abc] inválido para o campo [foto]"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.json);
        try {
            TConverter::New()->ForJSON(OrderedJson::parse(QByteArray(c.json)))->UpdateIn(ds);
            ADD_FAILURE();
        } catch (const EDataSetConverterException& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.mensagem));
        }
        // Drops any edit that the interrupted UpdateIn left pending, because the next case works
        // on the same row.
        ds.Cancel();
    }
}

TEST(CamposJSON, MapsHoldTheirRowsInOrder) {
    // The sizes are fixed here so that a row added to or lost from a map is noticed even if it is
    // not among those checked below.
    const std::pair<const TMapaJSON*, size_t> tamanhos[] = {
        {&kTituloBoleto, 59},   {&kTipoImpressaoBoleto, 1}, {&kCedenteBoleto, 11}, {&kContaBoleto, 10},
        {&kConvenioBoleto, 15}, {&kAbateOrdem, 36},         {&kNotaProdutor, 3},   {&kCarcaca, 23},
        {&kPesoCarcacaLote, 5}, {&kPesoCarcaca, 4},         {&kCarcacaLote, 4},    {&kLoteFornecedor, 8},
        {&kLadoCarcaca, 4}};
    for (const auto& [mapa, linhas] : tamanhos)
        EXPECT_EQ(mapa->size(), linhas);

    // Rows are fetched by position because keys can repeat: " " is the key of both row 6 and row
    // 34 of kAbateOrdem. The field type is compared as its enum number, so reordering that enum
    // changes the expected values.
    const auto linha = [](const TMapaJSON& m, size_t i) {
        const auto& [chave, d] = m.at(i);
        return QStringList{chave, d->NomeColunaDataSet(), d->NomeColunaAPI(),
                           QString::number(int(d->TipoDoCampoJSON()))};
    };
    EXPECT_EQ(linha(kTituloBoleto, 0),
              (QStringList{"LOCAL_PAGAMENTO", "LOCAL_PAGAMENTO", "TituloLocalPagamento", "0"}));
    EXPECT_EQ(linha(kTituloBoleto, 22), (QStringList{"VALOR", "VALOR", "TituloValor", "6"}));
    EXPECT_EQ(linha(kTituloBoleto, 25), (QStringList{"", "", "TituloCodDesconto", "0"}));
    // Index 58 is the last of the 59 rows, so this also pins the end of the map.
    EXPECT_EQ(linha(kTituloBoleto, 58), (QStringList{"hibrido", "hibrido", "hibrido", "3"}));
    EXPECT_EQ(linha(kConvenioBoleto, 8), (QStringList{"Conta", "", "", "2"}));
    EXPECT_EQ(linha(kAbateOrdem, 6), (QStringList{" ", " ", "faz_num_lar_lau", "0"}));
    EXPECT_EQ(linha(kAbateOrdem, 34), (QStringList{" ", " ", "dt_alteracao_escala", "4"}));
    EXPECT_EQ(linha(kCarcaca, 5),
              (QStringList{"id_destino_mercado", "id_destino_mercado", "in_id_destino_mercado", "1"}));
    EXPECT_EQ(linha(kLadoCarcaca, 3), (QStringList{"nr_lado", "nr_lado", "in_nr_lado", "2"}));
}

} // namespace
} // namespace erp::test
