// The decisions of the browse lists, record editors and filters, without a form.
#include <gtest/gtest.h>

#include "forms/BrowseEditRules.h"
#include "forms/FiltroSql.h"
#include "platform/db/Query.h"

namespace erp::test {
namespace {

using namespace erp::forms;
using db::FieldType;

// ---- rights and buttons ----------------------------------------------------------------------------

TEST(DireitosLista, SoOValorUmProibe) {
    // The right is forbidden when the stored value equals 1 as a number, so 1.0 forbids as well.
    // Other numbers such as 0, 2 and -1, and an empty QVariant, leave it granted.
    EXPECT_TRUE(direitoProibido(QVariant(1)));
    EXPECT_TRUE(direitoProibido(QVariant(1.0)));
    EXPECT_FALSE(direitoProibido(QVariant(0)));
    EXPECT_FALSE(direitoProibido(QVariant(2)));
    EXPECT_FALSE(direitoProibido(QVariant()));
    EXPECT_FALSE(direitoProibido(QVariant(-1)));
}

// One row of the button table: the rights, the presence of a current row and the earlier state of
// Exclui go in, and the last four flags are the expected enabled states. In Direitos a true flag
// forbids, in the order insert, change, delete.
struct CasoBotoes {
    const char* nome;
    Direitos direitos;
    bool temLinha;
    bool excluiVisivel;
    bool excluiAntes;
    bool novo, altera, exclui, imprime;
};

// Novo follows the insert right, while Altera and Imprime follow the presence of a row. A visible
// Exclui needs both a row and the delete right; a hidden one keeps the state it had. A forbidden
// change leaves Altera enabled, because the editor can still be opened to look at the record.
TEST(BotoesEntryGrid5, SeguemDireitosELinhaCorrente) {
    const CasoBotoes casos[] = {
        {"tudo permitido, com linhas", {}, true, true, true, true, true, true, true},
        {"lista vazia", {}, false, true, true, true, false, false, false},
        {"sem inserir", {true, false, false}, true, true, true, false, true, true, true},
        {"sem excluir, com linhas", {false, false, true}, true, true, true, true, true, false, true},
        {"sem excluir, vazia", {false, false, true}, false, true, true, true, false, false, false},
        {"sem alterar: Altera continua", {false, true, false}, true, true, true, true, true, true, true},
        {"Exclui escondido guarda o estado", {false, false, true}, true, false, true, true, true, true, true},
        {"Exclui escondido desabilitado fica", {}, true, false, false, true, true, false, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        BotoesLista atual;
        // Exclui is the one button seeded here, because its result can depend on its earlier
        // state. The pair is visible first, enabled second.
        atual.exclui = {c.excluiVisivel, c.excluiAntes};
        const BotoesLista b = botoesEntryGrid5(atual, c.direitos, c.temLinha);
        EXPECT_EQ(b.novo.habilitado, c.novo);
        EXPECT_EQ(b.altera.habilitado, c.altera);
        EXPECT_EQ(b.exclui.habilitado, c.exclui);
        EXPECT_EQ(b.imprime.habilitado, c.imprime);
    }
}

TEST(BotoesEntryGrid2, SoOsDireitosContam) {
    // This variant takes no row flag, so an empty list changes nothing. A forbidden change is
    // shown by the caption, which turns from "&Altera" to "&Visualiza".
    EXPECT_EQ(botoesEntryGrid2({}).legendaAltera, QStringLiteral("&Altera"));
    const BotoesLista2 b = botoesEntryGrid2({true, true, true});
    EXPECT_FALSE(b.novo);
    EXPECT_FALSE(b.exclui);
    EXPECT_EQ(b.legendaAltera, QStringLiteral("&Visualiza"));
}

// ---- what a save writes ------------------------------------------------------------------------------

class Registros : public ::testing::Test {
protected:
    // Builds an in-memory dataset with one row, CODIGO 1 and NOME ANTIGO, that counts as already
    // stored.
    Registros() {
        ds.AddFieldDef(QStringLiteral("CODIGO"), FieldType::Integer);
        ds.AddFieldDef(QStringLiteral("NOME"), FieldType::String);
        ds.CachedUpdates = true;
        ds.CreateDataSet();
        ds.Append();
        ds.FieldByName(QStringLiteral("CODIGO"))->SetAsInteger(1);
        ds.FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("ANTIGO"));
        ds.Post();
        // Empties the update cache. Without it the row would still be a pending insertion, and
        // editing it would be reported as an insertion instead of a change.
        ds.CommitUpdates();
    }
    db::ClientDataset ds;
};

TEST_F(Registros, EscritasPendentesDistingueInclusaoDeAlteracao) {
    // Entering Edit is enough to count as a change here, before any field is touched. The test for
    // pending updates further down compares values instead.
    ds.Edit();
    EXPECT_TRUE(escritasPendentes(ds).alteracao);
    EXPECT_FALSE(escritasPendentes(ds).inclusao);
    // Leaves the edit first, so that the insertion below is the sole write pending.
    ds.Cancel();
    ds.Insert();
    EXPECT_TRUE(escritasPendentes(ds).inclusao);
    ds.FieldByName(QStringLiteral("CODIGO"))->SetAsInteger(2);
    ds.Post();
    // A new row sent back to editing after a failed save is still an insertion.
    ds.Edit();
    const Escritas e = escritasPendentes(ds);
    EXPECT_TRUE(e.inclusao);
    EXPECT_FALSE(e.alteracao);

    // The refusal pairs each forbidden right with the matching kind of write. The second call
    // passes a plain change, written as {false, true}. In the third, the change and delete rights
    // are both forbidden, yet an insertion goes through because neither concerns it.
    EXPECT_EQ(recusaGravacao({true, false, false}, e), kSemDireitoIncluir);
    EXPECT_EQ(recusaGravacao({false, true, false}, {false, true}), kSemDireitoAlterar);
    EXPECT_TRUE(recusaGravacao({false, true, true}, e).isEmpty());
}

TEST_F(Registros, LinhaAlteradaEDesfeitaNaoTemNadaPendente) {
    ds.Edit();
    ds.FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("NOVO"));
    ds.FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("ANTIGO"));
    // While the row is being edited its values are compared with the old ones: ANTIGO to NOVO and
    // back to ANTIGO leaves no difference.
    EXPECT_FALSE(atualizacoesPendentes(ds));
    // Posting moves the row into the cache, and from then on it counts as pending even though its
    // values equal the old ones.
    ds.Post();
    EXPECT_TRUE(atualizacoesPendentes(ds));
    ds.Edit();
    ds.FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("OUTRO"));
    EXPECT_TRUE(atualizacoesPendentes(ds)); // the cache already holds the posted change
}

// ---- column-title sorting ------------------------------------------------------------------------------

db::SqlLines linhas(const QStringList& l) {
    // Joining with line feeds makes each list item one line, so the tests can address lines by
    // index.
    db::SqlLines s;
    s.SetText(l.join(QLatin1Char('\n')));
    return s;
}

// Key columns are the names behind the :OLD_ parameters of the update statement, in order of first
// appearance. The prefix matches in either case and repeats are dropped, so old_E, OLD_L, OLD_E
// gives E, L. The delete statement is consulted when the update has no such parameter; with
// neither, the key is empty.
TEST(LugarDaLista, ChaveDaLinhaVemDosParametrosAntigos) {
    struct Caso {
        const char* alteracao;
        const char* exclusao;
        QStringList chave;
    };
    const Caso casos[] = {
        {"UPDATE T SET A = :A WHERE ID = :OLD_ID", "DELETE FROM T WHERE X = :OLD_X", {"ID"}},
        {"UPDATE T SET A = :A WHERE E = :old_E AND L = :OLD_L AND E <> :OLD_E", "", {"E", "L"}},
        {"/* inserido para permitir alterar */", "DELETE FROM T WHERE X = :OLD_X", {"X"}},
        {"", "", {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(forms::camposChaveLinha(QString::fromLatin1(c.alteracao), QString::fromLatin1(c.exclusao)),
                  c.chave)
            << c.alteracao;
}

TEST(OrdenaTitulo, ListaSemMarcasRecebeAsDuasEUmaSoOrdem) {
    db::SqlLines s = linhas({QStringLiteral("SELECT * FROM (SELECT 1 A FROM DUAL) X")});
    // The first call appends both markers and the ordering; the second must replace that ordering
    // and not add another, so the statement stays at four lines.
    ordenaTituloLista(s, QStringLiteral("Empresa"));
    ordenaTituloLista(s, QStringLiteral("Empresa"));
    EXPECT_EQ(s.lines(), (QStringList{QStringLiteral("SELECT * FROM (SELECT 1 A FROM DUAL) X"), kMarcaWhere,
                                      kMarcaOrderBy, QStringLiteral("ORDER BY \"Empresa\"")}));
}

TEST(OrdenaTitulo, ListaDepoisDoFiltroNaoRepeteOWhere) {
    db::SqlLines s = linhas({QStringLiteral("SELECT * FROM (SELECT 1 A FROM DUAL) X"), kMarcaWhere,
                             QStringLiteral("WHERE "), QStringLiteral("\"A\" = :FILTRO_1_1")});
    // The WHERE marker is already there, so just the ordering marker and its line are added: four
    // lines become six and the filter condition stays at index 3. The quote inside the title is
    // doubled, which keeps A"B a single quoted identifier.
    ordenaTituloLista(s, QStringLiteral("A\"B"), QStringLiteral("DESC"));
    EXPECT_EQ(s.Count(), 6);
    EXPECT_EQ(s[3], QStringLiteral("\"A\" = :FILTRO_1_1"));
    EXPECT_EQ(s[5], QStringLiteral("ORDER BY \"A\"\"B\" DESC"));
}

TEST(OrdenaTitulo, EditorOlhaSoAMarcaDeOrdem) {
    // The editor adds the WHERE marker whenever the statement had no ordering marker, also after one.
    db::SqlLines s = linhas({QStringLiteral("SELECT 1 A FROM DUAL"), kMarcaWhere});
    // The statement has two lines and no ordering marker, so three more are appended, including a
    // second WHERE marker.
    ordenaTituloEditor(s, QStringLiteral("A"));
    EXPECT_EQ(s.lines(), (QStringList{QStringLiteral("SELECT 1 A FROM DUAL"), kMarcaWhere, kMarcaWhere,
                                      kMarcaOrderBy, QStringLiteral("ORDER BY \"A\"")}));
    // Now the ordering marker is found, so the line after it is replaced and the count stays at
    // five.
    ordenaTituloEditor(s, QStringLiteral("B"));
    EXPECT_EQ(s.Count(), 5);
    EXPECT_EQ(s[4], QStringLiteral("ORDER BY \"B\""));
}

TEST(OrdenaTitulo, ListaAntigaAlternaAscendenteEDescendente) {
    // The function receives nothing but the statement text and the title, so the current direction
    // has to be carried in the text itself, in the trailing ORDER ASC or ORDER DESC comment.
    const QString base = QStringLiteral("SELECT A, B FROM T\n");
    const QString um = alternaOrdemTitulo(base, QStringLiteral("A"));
    EXPECT_EQ(um, QStringLiteral("SELECT * FROM (SELECT A, B FROM T\n) X\n/* Clausula ORDER BY */\n"
                                 "ORDER BY \"A\" ASC /* ORDER ASC */\n"));
    const QString dois = alternaOrdemTitulo(um, QStringLiteral("A"));
    EXPECT_TRUE(dois.endsWith(QStringLiteral("ORDER BY \"A\" DESC /* ORDER DESC */\n")));
    const QString tres = alternaOrdemTitulo(dois, QStringLiteral("A"));
    // The third click gives exactly the text of the first. The outer SELECT is added once and
    // recognised afterwards; otherwise the statement would grow by one level with each click.
    EXPECT_EQ(tres, um);
    EXPECT_EQ(tres.count(QStringLiteral("SELECT * FROM (")), 1);
    // Another column starts ascending, even though the previous ordering was descending.
    EXPECT_TRUE(alternaOrdemTitulo(dois, QStringLiteral("B"))
                    .endsWith(QStringLiteral("\"B\" ASC /* ORDER ASC */\n")));
}

// ---- criteria rows
// ------------------------------------------------------------------------------------------

std::optional<FieldType> tipos(const QString& campo) {
    // Gives the criteria code the type of each column. The comparison is exact, so the name " NOME
    // " used below resolves because it is trimmed before this lookup.
    if (campo == QLatin1String("NOME")) return FieldType::String;
    if (campo == QLatin1String("VALOR")) return FieldType::Float;
    if (campo == QLatin1String("CHAVE")) return FieldType::Integer;
    if (campo == QLatin1String("DATA")) return FieldType::DateTime;
    return std::nullopt;
}

// A statement that has been filtered and sorted before: it has a parameter of its own, an old
// condition to be replaced and an ordering to be kept.
const QStringList kListaBase = {
    QStringLiteral("SELECT * FROM (SELECT * FROM T WHERE EMPRESA = :FILTRO_1_1) X"),
    kMarcaWhere,
    QStringLiteral("WHERE "),
    QStringLiteral("\"NOME\" = :VELHO"),
    kMarcaOrderBy,
    QStringLiteral("ORDER BY \"NOME\"")};

// Parameters are named by criterion and then by value: the second criterion, ENTRE, gives
// :FILTRO_2_1 and :FILTRO_2_2. NULO takes no value, so its "x" is ignored, but it still uses up
// number 4 and the date comparison becomes :FILTRO_5_1. The connective of the first criterion is
// dropped, since nothing stands before it.
TEST(CriteriosFiltro, CadaOperadorViraUmaLinhaComValoresVinculados) {
    const std::vector<Criterio> criterios = {
        {QStringLiteral("E"),
         QStringLiteral(" NOME "),
         QStringLiteral("CONTENDO"),
         QStringLiteral(" d'Ávila "),
         {}},
        {QStringLiteral("OU"), QStringLiteral("VALOR"), QStringLiteral("ENTRE"), QStringLiteral("1,5"),
         QStringLiteral("10")},
        {QStringLiteral("E"),
         QStringLiteral("CHAVE"),
         QStringLiteral("DENTRO"),
         QStringLiteral("1, 2,3"),
         {}},
        {QStringLiteral("E"), QStringLiteral("DATA"), QStringLiteral("NULO"), QStringLiteral("x"), {}},
        {QStringLiteral("E"),
         QStringLiteral("DATA"),
         QStringLiteral("MAIOR IGUAL"),
         QStringLiteral("05/03/2024"),
         {}},
    };
    const FiltroComposto f = compoeFiltroCriterios(kListaBase, criterios, tipos);
    ASSERT_EQ(f.erro, ErroCriterio::Nenhum);
    // The old WHERE block goes; the ordering stays at the end; the statement's own :FILTRO_1_1 is not reused.
    EXPECT_EQ(
        f.linhasFinais(),
        (QStringList{kListaBase[0], kMarcaWhere, QStringLiteral("WHERE "),
                     QStringLiteral("\"NOME\" LIKE :FILTRO_1_1_"),
                     QStringLiteral("OR \"VALOR\" BETWEEN :FILTRO_2_1 AND :FILTRO_2_2"),
                     QStringLiteral("AND \"CHAVE\" IN (:FILTRO_3_1, :FILTRO_3_2, :FILTRO_3_3)"),
                     QStringLiteral("AND \"DATA\" IS NULL"), QStringLiteral("AND \"DATA\" >= :FILTRO_5_1"),
                     kMarcaOrderBy, QStringLiteral("ORDER BY \"NOME\"")}));
    EXPECT_EQ(f.linhasTeste().last(), QStringLiteral("AND 1 = 0"));
    // The values form one flat list in parameter order: one for CONTENDO, two for ENTRE, three for
    // DENTRO, none for NULO and one for MAIOR IGUAL, seven in all.
    ASSERT_EQ(f.valores.size(), 7u);
    // The typed text is trimmed before the percent signs are put around it. The apostrophe is not
    // doubled, because the value is bound and does not become part of the SQL text.
    EXPECT_EQ(f.valores[0].valor.toString(), QStringLiteral("%d'Ávila%"));
    // In a single number the comma is the decimal sign, so "1,5" is 1.5. For DENTRO the comma
    // separates items, so index 4 is the second item of "1, 2,3".
    EXPECT_DOUBLE_EQ(f.valores[1].valor.toDouble(), 1.5);
    EXPECT_EQ(f.valores[4].valor.toDouble(), 2.0);
    // Dates are read day first: 05/03/2024 is 5 March.
    EXPECT_EQ(f.valores[6].valor.toDateTime().date(), QDate(2024, 3, 5));
}

TEST(CriteriosFiltro, SemLinhasRemoveOFiltro) {
    const FiltroComposto f = compoeFiltroCriterios(kListaBase, {}, tipos);
    EXPECT_EQ(f.linhasFinais(),
              (QStringList{kListaBase[0], kMarcaOrderBy, QStringLiteral("ORDER BY \"NOME\"")}));
    // With no criteria there is no WHERE to extend, so the test statement opens its own, with a
    // condition that no row meets.
    EXPECT_EQ(f.linhasTeste().last(), QStringLiteral("WHERE 1 = 0"));
}

// The type of the column decides what is accepted. The text 31/02/2024 fails on a date column
// because February has no such day, but is plain text on NOME. A pattern operator is refused on a
// number, "1,5" is refused on an integer column, and an unknown operator is refused even on text.
TEST(CriteriosFiltro, ValoresQueOCampoNaoAceita) {
    struct Caso {
        const char* campo;
        const char* operador;
        const char* valor;
        ErroCriterio erro;
    };
    const Caso casos[] = {
        {"DATA", "IGUAL", "31/02/2024", ErroCriterio::DataInvalida},
        {"DATA", "INICIADO", "05/03", ErroCriterio::DataInvalida}, // a pattern is no date
        {"VALOR", "IGUAL", "abc", ErroCriterio::ValorInvalido},
        {"VALOR", "CONTENDO", "1", ErroCriterio::ValorInvalido},
        {"CHAVE", "IGUAL", "1,5", ErroCriterio::ValorInvalido},
        {"NOME", "PARECIDO", "x", ErroCriterio::ValorInvalido},
        {"NOME", "IGUAL", "31/02/2024", ErroCriterio::Nenhum},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        const Criterio linha{QStringLiteral("E"),
                             QString::fromLatin1(c.campo),
                             QString::fromLatin1(c.operador),
                             QString::fromLatin1(c.valor),
                             {}};
        EXPECT_EQ(compoeFiltroCriterios(kListaBase, {linha}, tipos).erro, c.erro);
    }
}

// ---- filter builder --------------------------------------------------------------------------------------

TEST(FiltroConstrutor, CondicaoOrdemEComando) {
    // Each part gets its own parentheses, so an OR inside one of them cannot reach into the other.
    // Blank parts are left out, which avoids an empty pair of parentheses.
    EXPECT_EQ(condicaoFiltro(QStringLiteral("A = 1"), QStringLiteral("B = 2")),
              QStringLiteral("(A = 1) AND (B = 2)"));
    EXPECT_EQ(condicaoFiltro(QStringLiteral("  "), QStringLiteral("B = 2")), QStringLiteral("(B = 2)"));
    EXPECT_EQ(condicaoFiltro(QStringLiteral("A = 1"), QString()), QStringLiteral("(A = 1)"));
    EXPECT_TRUE(condicaoFiltro(QString(), QStringLiteral(" ")).isEmpty());

    // An item ending in desc has its name quoted and the direction left outside the quotes; an
    // item without a direction passes through unchanged.
    const QString ordem =
        ordemFiltro({QStringLiteral("NOME desc"), QStringLiteral("CODIGO"), QStringLiteral("DATA desc")});
    EXPECT_EQ(ordem, QStringLiteral("\"NOME\" desc,CODIGO,\"DATA\" desc"));
    // The original statement becomes the subquery X, so the condition and the ordering refer to
    // its result columns.
    EXPECT_EQ(
        comandoFiltro(QStringLiteral("SELECT A FROM T"), QStringLiteral("(A = 1)"), ordem),
        QStringLiteral("SELECT * FROM ( SELECT A FROM T) X where (A = 1)/* Clausula ORDER BY */ order by "
                       "\"NOME\" desc,CODIGO,\"DATA\" desc"));
    // The test command takes no ordering. The false condition stands alone after where, or is
    // joined by and to the condition, which arrives already in parentheses.
    EXPECT_EQ(comandoTesteFiltro(QStringLiteral("SELECT A FROM T"), QString()),
              QStringLiteral("SELECT * FROM ( SELECT A FROM T) X where 1 = 0"));
    EXPECT_EQ(comandoTesteFiltro(QStringLiteral("SELECT A FROM T"), QStringLiteral("(A = 1)")),
              QStringLiteral("SELECT * FROM ( SELECT A FROM T) X where (A = 1) and 1 = 0"));
}

TEST(FiltroConstrutor, TextoVirgulasVaiEVolta) {
    // An item with a blank or a quote is quoted, and its inner quotes are doubled; a plain word
    // such as CODIGO stays bare. That is enough for the list to be read back unchanged.
    const QStringList itens = {QStringLiteral("NOME desc"), QStringLiteral("CODIGO"), QStringLiteral("A\"B")};
    EXPECT_EQ(textoVirgulas(itens), QStringLiteral("\"NOME desc\",CODIGO,\"A\"\"B\""));
    EXPECT_EQ(itensTextoVirgulas(textoVirgulas(itens)), itens);
    // Unquoted blanks separate items too.
    EXPECT_EQ(itensTextoVirgulas(QStringLiteral("\"NOME\" desc,B")),
              (QStringList{QStringLiteral("NOME"), QStringLiteral("desc"), QStringLiteral("B")}));
}

TEST(FiltroConstrutor, ValoresDosOperadoresNuncaViramSql) {
    // One flag is shared by the calls below: it must still be false after the valid values and
    // turn true at the impossible date.
    bool dataInvalida = false;
    EXPECT_EQ(formataValorFiltro(QStringLiteral("D'ÁVILA"), FieldType::String, dataInvalida),
              QStringLiteral("'D''ÁVILA'"));
    // Doubling each apostrophe keeps the whole input inside one literal, so its OR is data and not
    // a condition.
    EXPECT_EQ(formataValorFiltro(QStringLiteral("x' OR '1'='1"), FieldType::String, dataInvalida),
              QStringLiteral("'x'' OR ''1''=''1'"));
    EXPECT_EQ(formataValorFiltro(QStringLiteral("12.5"), FieldType::Float, dataInvalida),
              QStringLiteral("12.5"));
    // With a comma present the dot separates thousands: "1.234,5" becomes 1234.5, whereas "12.5"
    // above keeps its dot as the decimal sign.
    EXPECT_EQ(formataValorFiltro(QStringLiteral("1.234,5"), FieldType::Float, dataInvalida),
              QStringLiteral("1234.5"));
    // Text that is no number is not passed through bare; it falls back to a quoted literal.
    EXPECT_EQ(formataValorFiltro(QStringLiteral("1 OR 1=1"), FieldType::Float, dataInvalida),
              QStringLiteral("'1 OR 1=1'"));
    EXPECT_EQ(formataValorFiltro(QStringLiteral("0) X; DELETE FROM T --"), FieldType::Memo, dataInvalida),
              QStringLiteral("'0) X; DELETE FROM T --'"));
    EXPECT_EQ(formataValorFiltro(QStringLiteral("5/3/2024"), FieldType::DateTime, dataInvalida),
              QStringLiteral("TO_DATE('05/03/2024', 'DD-MM-YYYY')"));
    EXPECT_FALSE(dataInvalida);
    // There is no month 13, so the result is empty and the flag is the way the caller learns why.
    EXPECT_TRUE(formataValorFiltro(QStringLiteral("5/13/2024"), FieldType::Date, dataInvalida).isEmpty());
    EXPECT_TRUE(dataInvalida);

    // Mode 1 matches the beginning, 2 any position and 3 the end. The text is trimmed and its
    // apostrophes doubled before the percent signs are added.
    EXPECT_EQ(padraoLikeFiltro(1, QStringLiteral(" ab ")), QStringLiteral("'ab%'"));
    EXPECT_EQ(padraoLikeFiltro(2, QStringLiteral("o'b")), QStringLiteral("'%o''b%'"));
    EXPECT_EQ(padraoLikeFiltro(3, QStringLiteral("ab")), QStringLiteral("'%ab'"));
}

// Accepts a single statement that reads. Words and semicolons inside literals or comments do not
// count, but a semicolon outside them is refused even at the very end. REPLACE is accepted as a
// function and refused as a statement after WITH. FOR UPDATE is refused because it locks rows, and
// a text without any statement is refused too.
TEST(FiltroConstrutor, SoUmaConsultaQueSoLe) {
    struct Caso {
        const char* sql;
        bool aceita;
    };
    const Caso casos[] = {
        {"SELECT * FROM ( SELECT A FROM T) X where (A = 'DELETE; x')", true},
        {"SELECT * FROM ( SELECT A FROM T) X where (A = 1) /* ; */", true},
        {"SELECT * FROM (SELECT REPLACE(A, 'a', 'b') R FROM T) X", true},
        {"(SELECT 1 FROM DUAL)", true},
        {"WITH Q AS (SELECT 1 A FROM DUAL) SELECT * FROM Q", true},
        {"SELECT * FROM ( SELECT A FROM T) X where (1=1); DELETE FROM T", false},
        {"SELECT * FROM ( SELECT A FROM T) X where (1=1);", false},
        {"DELETE FROM T", false},
        {"BEGIN TORQA.PKG_TORQA.SET_EMPRESA(2); END;", false},
        {"WITH Q AS (SELECT 1 A FROM DUAL) DELETE FROM T", false},
        {"WITH Q AS (SELECT 1 A FROM DUAL) REPLACE INTO T SELECT * FROM Q", false},
        {"SELECT * FROM T FOR UPDATE", false},
        {"/* só comentário */", false},
        {"", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql);
        // The cases hold accented text, so they are decoded as UTF-8.
        EXPECT_EQ(consultaSomenteLeitura(QString::fromUtf8(c.sql)), c.aceita);
    }
}

} // namespace
} // namespace erp::test
