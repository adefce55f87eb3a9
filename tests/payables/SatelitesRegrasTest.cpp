// The satellites' rules without a database: the allocation's rights and total check, the lock of an
// entry invoice's rows, the instalments' numbers, the occurrences' complements and order of deletion,
// the attachments' local names and kinds.
#include <gtest/gtest.h>

#include "payables/allocation/RateioRegras.h"
#include "payables/attachments/AnexoRegras.h"
#include "payables/instalments/ParcelasRegras.h"
#include "payables/occurrences/OcorrenciaRegras.h"

namespace erp::payables {
namespace {

// The table walks the rule in order. The employee's flag is looked at first, and without it
// nothing else helps. The second right, alterar, only counts when payment approval is in use, the
// title is approved or endorsed, and its origin is not "P". So "approved forecast" passes with
// alterar 0, while the same case with origin "A" is refused.
TEST(RateioRegras, PermissionByEmployeeFlagsApprovalAndOrigin) {
    // An invalid QVariant stands for an employee who was not found. It is kept apart from
    // QVariant(QString()), a field that exists but is empty; both must be refused.
    const QVariant semLinha;
    struct Caso {
        const char* nome;
        QVariant permite;
        bool aprovacao;
        const char* situacao;
        const char* origem;
        QVariant alterar;
        // An empty message means the action is allowed, so the text itself is the result of the
        // rule.
        const char* mensagem;
    } casos[] = {
        {"no employee row", semLinha, false, "N", "A", semLinha,
         "Usuário não possui permissão para adicionar a Distribuição Financeira !"},
        {"flag 0", 0, false, "N", "A", 1,
         "Usuário não possui permissão para adicionar a Distribuição Financeira !"},
        {"flag empty", QVariant(QString()), false, "N", "A", 1,
         "Usuário não possui permissão para adicionar a Distribuição Financeira !"},
        {"no payment approval", 1, false, "A", "A", 0, ""},
        {"pending title", 1, true, "N", "A", 0, ""},
        {"approved forecast", 1, true, "A", "P", 0, ""},
        {"approved without the right", 1, true, "A", "A", 0,
         "Usuário não possui permissão para adicionar a Distribuição Financeira de Títulos Aprovados ou "
         "Vistados !"},
        {"endorsed, right empty", 1, true, "V", "D", QVariant(QString()),
         "Usuário não possui permissão para adicionar a Distribuição Financeira de Títulos Aprovados ou "
         "Vistados !"},
        {"approved with the right", 1, true, "A", "A", 1, ""},
    };
    for (const Caso& c : casos) {
        EntradaPermissaoRateio e;
        e.permiteExcluirDistribFin = c.permite;
        e.aprovacaoPagamento = c.aprovacao;
        e.situacaoAprovacao = QString::fromLatin1(c.situacao);
        e.origem = QString::fromLatin1(c.origem);
        e.alterarDistribuicao = c.alterar;
        // Messages hold accented letters and are read as UTF-8; the one-letter codes are plain
        // ASCII, for which Latin-1 is enough.
        EXPECT_EQ(permissaoRateio(e), QString::fromUtf8(c.mensagem)) << c.nome;
    }
    // The loop leaves acao at its default and gets "adicionar" in the text. Here only acao is set,
    // so the refusal still comes from the flag but must name the deletion.
    EntradaPermissaoRateio e;
    e.acao = AcaoRateio::Excluir;
    EXPECT_EQ(permissaoRateio(e),
              QStringLiteral("Usuário não possui permissão para excluir a Distribuição Financeira !"));
}

// Both amounts are compared as they would be printed, not as doubles. 100.004 prints as 100,00 and
// agrees with 100, and 0.1 + 0.2, which is not exactly 0.3 in binary, still agrees with it.
TEST(RateioRegras, TotalsAgreeAtTwoDecimalsAfterFormatting) {
    EXPECT_EQ(conferenciaRateio(100.00, 100.004), QString());
    EXPECT_EQ(conferenciaRateio(1234.5, 1234.50), QString());
    EXPECT_EQ(conferenciaRateio(0.1 + 0.2, 0.3), QString());
    // The title's value is the first argument but the second number in the message. One cent is
    // enough to refuse: 1.499,99 against 1.500,00.
    EXPECT_EQ(conferenciaRateio(1500, 1499.99),
              QStringLiteral("O total do rateio custo ( 1.499,99 ) não confere com o \nvalor do título ( "
                             "1.500,00 ) !"));
    // A title with nothing distributed is a mismatch like any other, not a special case that
    // passes.
    EXPECT_EQ(
        conferenciaRateio(100, 0),
        QStringLiteral("O total do rateio custo ( 0,00 ) não confere com o \nvalor do título ( 100,00 ) !"));
}

// The lock needs everything at once: an invoice, origin "M" on both title and invoice, both days
// present, and an entry day equal to or later than the cost day. Each false case breaks just one
// of these, so a failure points at the condition that changed.
TEST(RateioRegras, AnEntryInvoicesRowsAreLockedFromTheCostDayOn) {
    struct Caso {
        const char* nome;
        bool nota;
        const char* origemTitulo;
        const char* origemNota;
        // sistema is the cost day and entrada the entry day. With 46000 as the cost day, 46000
        // locks and 45999 does not, so the limit itself is included.
        QVariant sistema, entrada;
        bool travado;
    } casos[] = {
        {"entered on the cost day", true, "M", "M", 46000, 46000, true},
        {"entered after", true, "M", "M", 46000, 46010.5, true},
        {"entered before", true, "M", "M", 46000, 45999, false},
        {"no cost day", true, "M", "M", QVariant(), 46010, false},
        {"no entry day", true, "M", "M", 46000, QVariant(), false},
        {"no invoice", false, "M", "M", 46000, 46010, false},
        {"title of another origin", true, "A", "M", 46000, 46010, false},
        {"invoice of another origin", true, "M", "T", 46000, 46010, false},
    };
    for (const Caso& c : casos) {
        // The fields are filled by position. The two origins and the two days are neighbours of
        // the same type, so a change of order in EntradaTravaNota would still compile and only
        // show up in the results.
        EntradaTravaNota e{c.nota, QString::fromLatin1(c.origemTitulo), QString::fromLatin1(c.origemNota),
                           c.sistema, c.entrada};
        EXPECT_EQ(rateioTravadoPelaNota(e), c.travado) << c.nome;
    }
}

// The part after the first separator is the number to count from, and a further part is kept after
// a slash. In "77- 4 -X" the 4 is trimmed and raised to 5, giving "77-5/X". A part that is not a
// number counts as 0, so "NF-A" gives "NF-1", while an empty one counts as 1, so "123-" gives
// "123-2". Without a separator the whole text is the number, and "123" gives "-124".
TEST(ParcelasRegras, NumbersFollowTheSourceNumbersForms) {
    struct Caso {
        const char* origem;
        const char* primeira;
        const char* segunda;
    } casos[] = {
        {"123-1", "123-2", "123-3"},       {"123-1/3", "123-2/3", "123-3/3"}, {"123/1", "123-2", "123-3"},
        {"NF-A", "NF-1", "NF-2"},          {"123", "-124", "-125"},           {"123-", "123-2", "123-3"},
        {"A-B-C-D", "A-1/C-D", "A-2/C-D"}, {"77- 4 -X", "77-5/X", "77-6/X"},
    };
    for (const Caso& c : casos) {
        // The second argument is the distance from the source number, not the instalment's own
        // number: 1 on "123-1" gives "123-2".
        EXPECT_EQ(numeroParcela(QString::fromLatin1(c.origem), 1), QString::fromLatin1(c.primeira))
            << c.origem;
        EXPECT_EQ(numeroParcela(QString::fromLatin1(c.origem), 2), QString::fromLatin1(c.segunda))
            << c.origem;
    }
}

// A type without a complement, by 0 or by null, disables the field and fills it with "." whatever
// its tipo and campo say. With a complement, "C" copies the title's number for campo "U" or the
// bank number for "R", and any other campo tried falls back to ".". Only "D" and "N" leave the
// text to the user, so they alone do not fill it.
TEST(OcorrenciaRegras, TheComplementFollowsTheType) {
    struct Caso {
        const char* nome;
        QVariant complemento;
        const char* tipo;
        const char* campo;
        bool habilitado;
        const char* mascara;
        bool preenche;
        const char* texto;
    } casos[] = {
        {"no complement", 0, "D", "", false, "", true, "."},
        {"complement empty", QVariant(), "C", "U", false, "", true, "."},
        {"date", 1, "D", "", true, "!99/99/0000;0;", false, ""},
        {"title number", 1, "C", "U", true, "", true, "N-77"},
        {"bank number", 1, "C", "R", true, "", true, "B-9"},
        {"none from the title", 1, "C", "G", false, "", true, "."},
        {"no value", 1, "V", "", false, "", true, "."},
        {"free", 1, "N", "", true, "", false, ""},
    };
    for (const Caso& c : casos) {
        // The last two arguments are the title number and the bank number; their different texts
        // show which one was copied.
        const EstadoComplemento e =
            complementoDoTipo({c.complemento, QString::fromLatin1(c.tipo), QString::fromLatin1(c.campo)},
                              QStringLiteral("N-77"), QStringLiteral("B-9"));
        EXPECT_EQ(e.habilitado, c.habilitado) << c.nome;
        EXPECT_EQ(e.mascara, QString::fromLatin1(c.mascara)) << c.nome;
        EXPECT_EQ(e.preenche, c.preenche) << c.nome;
        EXPECT_EQ(e.texto, QString::fromLatin1(c.texto)) << c.nome;
    }
    // The date is kept as digits only, without the slashes that the mask displays. 2028 is a leap
    // year, so the 29th is a real date.
    EXPECT_EQ(complementoData(QStringLiteral("29/02/2028")), QStringLiteral("29022028"));
}

TEST(OcorrenciaRegras, TitleUpdatingOccurrencesLeaveLastCreatedFirst) {
    // Times are counted in days, so one second is 1/86400 of a day, about 0.0000116. A double near
    // 46000 still resolves far less than that, so the two times really differ.
    const double segundo = 1.0 / 86400;
    // Equal times mean that the occurrence is itself the latest one and may go; a single second of
    // difference already blocks it.
    EXPECT_TRUE(podeExcluirAtualizadora(46000.5, 46000.5));
    EXPECT_FALSE(podeExcluirAtualizadora(46000.5, 46000.5 + segundo));
}

// The name is cut after the last slash or backslash, a doubled extension is reduced to one, and
// then spaces, special characters and inner dots become "_". "relatório final.rev.pdf" thus keeps
// only its last dot and its accent. When nothing usable remains, as with "..", "dir/" or an empty
// name, the result is "anexo".
TEST(AnexoRegras, LocalNamesAreSafeBaseNames) {
    struct Caso {
        const char* guardado;
        const char* local;
    } casos[] = {
        {"relatório final.rev.pdf", "relatório_final_rev.pdf"},
        {"a.pdf.pdf", "a.pdf"},
        {"LEIAME", "LEIAME"},
        {"../../etc/passwd", "passwd"},
        {"C:\\Users\\joao\\nota fiscal.PDF", "nota_fiscal.PDF"},
        {"..", "anexo"},
        {".pdf", "pdf"},
        {"", "anexo"},
        {"dir/", "anexo"},
        {"a:b*c?.txt", "a_b_c_.txt"},
        {"x.p|f", "x.p_f"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(nomeArquivoLocal(QString::fromUtf8(c.guardado)), QString::fromUtf8(c.local)) << c.guardado;
    // The stored name drops the folder but keeps the space, unlike the local name, which would
    // turn it into "_".
    EXPECT_EQ(nomeArquivoGuardado(QStringLiteral("/home/joao/Documentos/recibo 1.pdf")),
              QStringLiteral("recibo 1.pdf"));
    EXPECT_EQ(nomeArquivoGuardado(QStringLiteral("C:\\temp\\..")), QStringLiteral("anexo"));
}

// Only the last extension decides, without regard to case: "recibo.PDF" is known, but
// "nota.pdf.desktop" is judged by "desktop". A name without an extension is not known.
TEST(AnexoRegras, KnownDocumentKindsOpenWithoutAsking) {
    EXPECT_TRUE(documentoConhecido(QStringLiteral("recibo.PDF")));
    EXPECT_TRUE(documentoConhecido(QStringLiteral("lote.png")));
    EXPECT_FALSE(documentoConhecido(QStringLiteral("instalar.exe")));
    EXPECT_FALSE(documentoConhecido(QStringLiteral("script.sh")));
    EXPECT_FALSE(documentoConhecido(QStringLiteral("LEIAME")));
    EXPECT_FALSE(documentoConhecido(QStringLiteral("nota.pdf.desktop")));
}

} // namespace
} // namespace erp::payables
