// Layouts G (the weighing report, printed and e-mailed), J and I of the slaughter romaneio: they read the lot
// by its key with queries of their own and repeat their page header on every page.
#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

#include "lots_settlement/romaneio/RomaneioSql.h"
#include "lots_settlement/romaneio/RomaneioTexto.h"
#include "lots_settlement/romaneio/U_Romaneio.h"
#include "platform/core/Errors.h"
#include "platform/ui/Dialogs.h"

namespace erp::lots_settlement {

using db::Query;
using report::MatrixPrinter;

namespace {

// Opens a query with a single parameter and hands its ownership to the caller. Each report part
// keeps its own query this way, so the header query stays open and readable while the carcass list
// is being walked.
std::unique_ptr<Query> abre(const QString& texto, const char* parametro, double valor) {
    auto q = std::make_unique<Query>();
    q->DatabaseName = QStringLiteral("Data_Base");
    q->SetSQL(texto);
    q->ParamByName(QString::fromLatin1(parametro)).SetValue(valor);
    q->Open();
    return q;
}
// Field names are decoded as UTF-8 because some carry accents, such as "Tipificação"; the
// parameter names given to abre are plain ASCII.
double num(const Query& q, const char* campo) {
    return q.FieldByName(QString::fromUtf8(campo))->AsFloat();
}
QString txt(const Query& q, const char* campo) {
    return q.FieldByName(QString::fromUtf8(campo))->AsString();
}
// Halves move away from zero: r(0.25, 1) gives 0.3.
double r(double v, int casas) {
    return core::RoundHalfAway(v, casas); // as the server's ROUND
}

const auto kComp17 = MatrixPrinter::FontSet(MatrixPrinter::comp17);
const auto kExpandido = MatrixPrinter::FontSet(MatrixPrinter::expandido);
const auto kNegrito = MatrixPrinter::FontSet(MatrixPrinter::negrito);

// ---- Layout G --------------------------------------------------------------------------------------------

struct CarcacaG {
    int ordenacao;
    QString produto; // the 20 characters printed
    double peso, peso2, total;
};

// Running weight and head count of one summary line; an entry comes into being with its first
// carcass, so the count is at least 1 when the averages divide by it.
struct GrupoG {
    double peso = 0;
    int quantidade = 0;
};

void cabecalhoG(TextoRomaneio& t, const Query& cab) {
    t.L = 1;
    t.impF(20, QStringLiteral("RELATORIO DE PESAGENS"), kExpandido);
    t.L = 3;
    t.imp(1, QStringLiteral("DATA......:"));
    t.imp(14, dataTexto(cab.FieldByName(QStringLiteral("data_abate"))->AsDateTime()));
    t.imp(60, QStringLiteral("LOTE...:"));
    t.imp(70, fmt("0000", num(cab, "lote")));
    t.L = 4;
    t.imp(1, QStringLiteral("FORNECEDOR:"));
    t.imp(14, txt(cab, "assessor"));
    t.imp(60, QStringLiteral("INICIO.:"));
    const QString inicio = txt(cab, "HORA_INICIO").trimmed();
    // A missing start time still prints as 00:00, whereas a missing end time drops its label as
    // well.
    t.imp(70, inicio.isEmpty() ? QStringLiteral("00:00") : inicio);
    t.L = 5;
    t.imp(1, QStringLiteral("PECUARISTA:"));
    t.imp(14, txt(cab, "pecuarista"));
    const QString fim = txt(cab, "HORA_FIM").trimmed();
    if (!fim.isEmpty()) {
        t.imp(60, QStringLiteral("TERMINO:"));
        t.imp(70, fim);
    }
    t.L = 6;
}

// Rank that orders both the list and the summary: sound carcasses by quality from 0 to 2,
// condemned ones by typification as 3 or 4. An unknown value on either side falls to 5, so it
// comes last within its kind.
int ordenacao(const QString& qualidade, const QString& tipificacao, bool condena) {
    if (!condena) {
        if (qualidade == QLatin1String("NORMAL")) return 0;
        if (qualidade == QLatin1String("REGULAR")) return 1;
        if (qualidade == QLatin1String("FRACO")) return 2;
    } else {
        if (tipificacao == QLatin1String("TF")) return 3;
        if (tipificacao == QLatin1String("CONSERVA")) return 4;
    }
    return 5;
}

// The weighing report of a lot: the carcasses in two columns per page, then the summary by product with the
// condemned apart. `quantidade` is the mask of the summary's head counts.
void romaneioG(MatrixPrinter& rd, double lote, const char* quantidade) {
    auto cab = abre(sql::CabecalhoG, "id_lote_abate", lote);
    TextoRomaneio t(rd);
    // In the list this is the next row of the current column, where 1 means the column headings
    // are still due. In the summary it is the row within the current group and decides when the
    // totals are printed.
    int R = 1;
    bool resumo = false;
    // The callbacks hold references to t, cab, R and resumo, so all of them must live as long as
    // pages can still break.
    t.cabecalho = [&] { cabecalhoG(t, *cab); };
    t.aoQuebrar = [&] {
        // A new list page must start with column headings, hence the reset to 1. In the summary
        // the same reset would lose the group's row count, and its totals would come out late or
        // not at all.
        if (!resumo) R = 1;
        t.offset = 0;
        t.direita = false;
    };
    cabecalhoG(t, *cab);

    std::vector<CarcacaG> carcacas;
    std::map<std::tuple<int, int, QString, QString>, GrupoG> grupos; // condemned, rank, product, typification
    {
        auto q = abre(sql::PesagensG, "id_lote_abate", lote);
        for (; !q->Eof(); q->Next()) {
            const QString qualidade = txt(*q, "Qualidade");
            const QString tipificacao = txt(*q, "Tipificação");
            const bool condena = num(*q, "CONDENA") != 0;
            // A NORMAL carcass is labelled with its classification, any other with the quality
            // itself.
            const QString faixa = qualidade == QLatin1String("NORMAL") ? txt(*q, "Classificação") : qualidade;
            const QString rotulo = (txt(*q, "descricao_especie") + QLatin1Char(' ') + faixa).left(18);
            const int ord = ordenacao(qualidade, tipificacao, condena);
            const double total = num(*q, "Total");
            // The typification is added to the printed label for condemned carcasses only; padding
            // to 20 characters keeps the weights that follow in line.
            carcacas.push_back(
                {ord, AlinhaEsquerda(rotulo + QLatin1Char(' ') + (condena ? tipificacao : QString()), 20),
                 num(*q, "Peso"), num(*q, "Peso2"), total});
            const QString produto = condena ? (txt(*q, "descricao_especie") + QLatin1Char(' ') + faixa +
                                               QLatin1Char('-') + tipificacao)
                                                  .left(18)
                                            : rotulo;
            // The typification is part of the key because the 18-character label can cut it: "VACA
            // REGULAR-CONSERVA" becomes "VACA REGULAR-CONSE". Without it, condemned types of equal
            // rank and equal cut label would merge. The leading 0 or 1 makes the map yield the
            // sound groups before the condemned ones.
            GrupoG& g = grupos[{condena ? 1 : 0, ord, produto, condena ? tipificacao : QString()}];
            g.peso += total;
            g.quantidade += 1;
        }
    }
    // Order is rank, then label, then heaviest first; the stable sort leaves equal carcasses in
    // the order the query gave them.
    std::stable_sort(carcacas.begin(), carcacas.end(), [](const CarcacaG& a, const CarcacaG& b) {
        if (a.ordenacao != b.ordenacao) return a.ordenacao < b.ordenacao;
        if (a.produto != b.produto) return a.produto < b.produto;
        return a.total > b.total;
    });

    // The list: a page holds 56 + 56 entries; the last page is split evenly, the left column never shorter.
    const int n = int(carcacas.size());
    // Half of all entries, rounded up: the left column's length when everything fits on one page.
    const int h = n / 2 + n % 2;
    // Rounds up: 112 entries give 1 page and 113 give 2. An empty lot gives 0, which the qMax
    // below keeps from turning negative.
    const int paginas = (n + 111) / 112;
    const int resto = n - 112 * qMax(0, paginas - 1);
    // Number of the last entry in the left column of the last page. With 130 entries there are 2
    // pages, resto is 18 and s is 130 - 9 = 121, so 113 to 121 go left and 122 to 130 right. With
    // 5 entries s is 3.
    const int s = n - resto / 2;
    int fim = t.L; // an empty lot closes under the header
    for (int i = 1; i <= n; ++i) {
        const CarcacaG& c = carcacas[size_t(i - 1)];
        if (R == 1) {
            t.L = 6;
            t.rd.Imp(t.L, t.offset + 1, ReplicaCaractere(QLatin1Char('='), 40));
            t.L = 7;
            t.rd.ImpF(t.L, t.offset + 1, QStringLiteral("SEQ  PRODUTO             PESO KGS"), kComp17);
            t.L = 8;
            t.rd.Imp(t.L, t.offset + 1, ReplicaCaractere(QLatin1Char('='), 40));
            t.L = 9;
        }
        // The text is 46 characters long (3 + 2 + 20 + 5 + 3 + 5 + 3 + 5), more than the 40
        // columns of a half page, so at normal width it would run into the other column.
        t.rd.ImpF(t.L, t.offset + 1,
                  fmt("000", i) + QStringLiteral("  ") + c.produto + fmt("000.0", c.peso) +
                      QStringLiteral(" + ") + fmt("000.0", c.peso2) + QStringLiteral(" = ") +
                      fmt("000.0", c.total),
                  kComp17);
        ++R;
        // Turns to the right column when the left one has its half, reaches the page limit or
        // holds its share of the last page. R has already been raised, so h < R means that h
        // entries are printed.
        if (!t.direita && (h < R || t.L >= t.limite || i == s)) {
            // Remembers the line below the left column. As that column is never the shorter one on
            // the last page, the closing rule placed there clears both.
            fim = t.L + 1;
            // Moving back to the top before checa keeps a full left column from being taken for a
            // full page.
            t.L = 8;
            R = 1;
            t.offset = 40;
            t.direita = true;
        }
        // The last entry never opens a page of its own.
        if (i < n) t.checa();
        t.avanca();
    }
    // The offset may still be 40 from the right column, so the rule goes straight to the printer
    // at column 1 and spans both halves.
    t.rd.Imp(fim, 1, ReplicaCaractere(QLatin1Char('='), 80));
    t.L = fim;

    // The summary.
    struct LinhaResumo {
        bool condenado;
        QString produto;
        double peso;
        int quantidade;
    };
    std::vector<LinhaResumo> linhas;
    std::map<int, std::pair<double, int>> porGrupo;
    std::map<int, int> linhasPorGrupo;
    double pesoTotal = 0;
    int quantidadeTotal = 0;
    for (const auto& [chave, g] : grupos) {
        const int condenado = std::get<0>(chave);
        // Totals add up the rounded weights, so they agree with the printed lines: groups of
        // 100.04 and 200.04 print as 100.0 and 200.0 and total 300.0, not 300.1.
        const double peso = r(g.peso, 1);
        linhas.push_back({condenado != 0, std::get<2>(chave), peso, g.quantidade});
        porGrupo[condenado].first += peso;
        porGrupo[condenado].second += g.quantidade;
        linhasPorGrupo[condenado] += 1;
        pesoTotal += peso;
        quantidadeTotal += g.quantidade;
    }
    // Must be set before the next checa, since from here on a page break may no longer touch R.
    resumo = true;
    t.checa();
    t.avanca();
    t.offset = 0;
    R = 1;
    bool tituloCondenados = false, tituloPesagens = false;
    // Prints a section title and its column headings, then moves to the first line of data. Each
    // section calls it once, which works because the groups arrive with the sound ones first.
    auto titulo = [&](const QString& texto, int coluna) {
        t.impF(coluna, texto, kExpandido);
        t.avanca();
        t.regua(80, QLatin1Char('='));
        t.avanca();
        t.impF(1, QStringLiteral("TIPO"), kComp17);
        t.impF(21, QStringLiteral("QTD.ANIMAIS"), kComp17);
        t.impF(41, QStringLiteral("PESO KGS"), kComp17);
        t.impF(60, QStringLiteral(" MEDIA"), kComp17);
        t.avanca();
        t.regua(80, QLatin1Char('='));
        t.avanca();
    };
    for (size_t i = 0; i < linhas.size(); ++i) {
        const LinhaResumo& l = linhas[i];
        t.checa();
        if (l.condenado && !tituloCondenados) {
            titulo(QStringLiteral("RESUMO DE ANIMAIS SEQUESTRADOS"), 10);
            tituloCondenados = true;
        }
        if (!l.condenado && !tituloPesagens) {
            titulo(QStringLiteral("RESUMO DE PESAGENS"), 20);
            tituloPesagens = true;
        }
        t.impF(1, l.produto, kComp17);
        t.impF(25, fmt(quantidade, l.quantidade), kComp17);
        t.impF(41, fmt("00000.0", l.peso), kComp17);
        // The average uses the rounded group weight: 3 head with 750.12 kg become 750.1, and 750.1
        // / 3 prints as 250.0.
        t.impF(60, fmt("0000.0", r(l.peso / l.quantidade, 1)), kComp17);
        const int grupo = l.condenado ? 1 : 0;
        // The last line of a group is followed by its totals. Groups of one kind are adjacent in
        // the map, so counting rows is enough to find the end.
        if (R == linhasPorGrupo[grupo]) {
            const auto [peso, qtd] = porGrupo[grupo];
            t.avanca();
            t.regua(80);
            t.avanca();
            t.imp(1, QStringLiteral("TOTAIS:"));
            t.imp(25, fmt(quantidade, qtd));
            t.imp(41, fmt("00000.0", peso));
            t.imp(60, fmt("0000.0", r(peso / qtd, 1)));
            t.avanca();
            t.regua(80, QLatin1Char('='));
            // The increment at the end of the loop turns this into 1 for the first line of the
            // next section.
            R = 0;
        }
        // Looks one line ahead: if that line reaches the limit the page breaks now, otherwise the
        // step is taken back and the advance at the end of the loop does the real move.
        t.avanca();
        if (t.L >= t.limite)
            t.checa();
        else
            t.L -= 1;
        // The grand total follows the last line and covers sound and condemned animals together.
        // An empty lot has no lines, so neither this total nor its division is reached.
        if (i + 1 == linhas.size()) {
            t.avanca();
            t.imp(1, QStringLiteral("TOTAL GERAL:"));
            t.imp(25, fmt(quantidade, quantidadeTotal));
            t.imp(41, fmt("00000.0", pesoTotal));
            t.imp(60, fmt("0000.0", r(pesoTotal / quantidadeTotal, 1)));
            t.avanca();
            t.regua(80, QLatin1Char('*'));
        }
        ++R;
        t.avanca();
    }
}

// ---- Layouts J and I -------------------------------------------------------------------------------------

void cabecalhoJ(TextoRomaneio& t, const Query& cab) {
    t.L = 1;
    // A page break can happen at any indent, so the header returns to the left margin itself.
    t.offset = 0;
    t.impF(2, txt(cab, "razao_empresa"), kExpandido);
    t.L = 2;
    t.impF(25, QStringLiteral("ROMANEIO DE ABATE"), kExpandido);
    t.L = 3;
    t.imp(1, QStringLiteral("LOTE......:"));
    t.imp(13, fmt("00000", num(cab, "lote")));
    t.imp(20, QStringLiteral("DATA:"));
    t.imp(27, dataTexto(cab.FieldByName(QStringLiteral("data_abate"))->AsDateTime()));
    t.imp(50, QStringLiteral("IMPRESSO EM:"));
    t.imp(63, dataTexto(cab.FieldByName(QStringLiteral("data_impressa"))->AsDateTime()));
    t.L = 4;
    t.imp(1, QStringLiteral("PECUARISTA:"));
    // Cut to 36 characters, the value ends at column 48 and leaves the second block at column 50
    // free; the farm and buyer below follow the same limit.
    t.imp(13, txt(cab, "pecuarista").left(36));
    t.imp(50, QStringLiteral("USUARIO....:"));
    t.imp(63, txt(cab, "usuario"));
    t.L = 5;
    t.imp(1, QStringLiteral("FAZENDA...:"));
    t.imp(13, txt(cab, "FAZENDA").left(36));
    t.imp(50, QStringLiteral("CIDADE.....:"));
    t.imp(63, txt(cab, "CIDADE").left(24));
    t.L = 6;
    t.imp(1, QStringLiteral("COMPRADOR.:"));
    t.imp(13, txt(cab, "assessor").left(36));
    t.imp(50, QStringLiteral("CONTRATO...:"));
    t.imp(63, core::FloatToStr(num(cab, "CONTRATO")));
    t.L = 7;
    t.regua(90);
    // The body starts here on each page; the column titles are printed by romaneioJI and are not
    // repeated with this header.
    t.L = 8;
}

// J shows gross and discounted weights and the shrinkage; I the gross weights with their arrobas. Both
// take the producer, farm and city from the lot they print.
void romaneioJI(MatrixPrinter& rd, bool imprimir, const QString& arquivo, double lote, bool layoutI) {
    // Page size, line spacing and pitch are set before the report is opened.
    rd.setTamanhoQteLinhas(66);
    rd.setTamanhoQteColunas(90);
    rd.setTamanhoQteLPP(MatrixPrinter::Lpp::Seis);
    rd.setFonteTamanhoPadrao(MatrixPrinter::Pitch::S12cpp);
    rd.Abrir();
    // From here the report is open, so every way out, including the two aborts below, has to pass
    // through Fechar.
    try {
        auto cab = abre(sql::CabecalhoJ, "ID_LOTE_ABATE", lote);
        // A lot without a header row ends the report before anything is printed. The company code
        // used in the next check also comes from this row.
        if (cab->IsEmpty()) throw core::EAbort();
        // The carcass list joins the company's cattle parameters: without them it would come out empty.
        auto parametros = abre(sql::ParametrosEmpresa, "CODIGO_EMPRESA", num(*cab, "CODIGO_EMPRESA"));
        if (num(*parametros, "QTDE") == 0) {
            ui::dialogs().MessageDlg(
                QStringLiteral(
                    "A empresa %1 não tem os parâmetros de gado cadastrados; o romaneio do lote %2 "
                    "não pode ser gerado.")
                    .arg(core::FloatToStr(num(*cab, "CODIGO_EMPRESA")), core::FloatToStr(num(*cab, "lote"))),
                ui::MsgDlgType::Warning, ui::MsgDlgButtons::Ok);
            throw core::EAbort();
        }
        TextoRomaneio t(rd);
        t.cabecalho = [&] { cabecalhoJ(t, *cab); };
        // The callback serves later pages only, so the first header is printed by hand.
        cabecalhoJ(t, *cab);

        auto q = abre(sql::PesagensJ, "ID_LOTE_ABATE", lote);
        t.imp(1, QStringLiteral("SEQ"));
        t.imp(5, QStringLiteral("DESCRICAO"));
        t.imp(15, QStringLiteral("BANDA1"));
        t.imp(22, QStringLiteral("BANDA2"));
        t.imp(29, QStringLiteral("PESO"));
        // The two layouts share the first five columns; layout J puts the discounted weights in
        // bold between them and the arrobas, which moves the later columns to the right.
        if (layoutI) {
            t.imp(36, QStringLiteral("@/CAB"));
            t.imp(44, QStringLiteral("CLASSIFICACAO"));
        } else {
            t.impF(36, QStringLiteral("BANDA1"), kNegrito);
            t.impF(43, QStringLiteral("BANDA2"), kNegrito);
            t.impF(50, QStringLiteral("PESO"), kNegrito);
            t.imp(57, QStringLiteral("@/CAB"));
            t.imp(63, QStringLiteral("DESTINO"));
            t.imp(73, QStringLiteral("CLASSIFICACAO"));
        }
        t.avanca();
        t.regua(90);
        t.avanca();
        for (; !q->Eof(); q->Next()) {
            t.imp(1, fmt("000", num(*q, "SEQUENCIA_ABATE")));
            t.imp(5, txt(*q, "ESPECIE").left(10));
            t.imp(15, fmt("000.00", num(*q, "PESO1")));
            t.imp(22, fmt("000.00", num(*q, "PESO2")));
            t.imp(29, fmt("000.00", num(*q, "PESO_TOTAL")));
            if (layoutI) {
                t.imp(36, fmt("00.00", num(*q, "PESO_ARROBA")));
                t.imp(44, txt(*q, "FAIXA_PESO").left(17));
            } else {
                t.impF(36, fmt("000.00", num(*q, "PESO1_DESCONTADO")), kNegrito);
                t.impF(43, fmt("000.00", num(*q, "PESO2_DESCONTADO")), kNegrito);
                t.impF(50, fmt("000.00", num(*q, "PESO_TOTAL_DESCONTADO")), kNegrito);
                t.imp(57, fmt("00.00", num(*q, "PESO_ARROBA")));
                t.imp(63, txt(*q, "CLASSIFICACAO").left(9));
                t.imp(73, txt(*q, "FAIXA_PESO").left(17));
            }
            t.avanca();
            // Checking after the advance lets the next carcass, or the closing rule, start on a
            // fresh page when this one is full.
            t.checa();
        }
        t.regua(90);
        t.avanca();

        // The summary comes from a query of its own rather than from the carcasses just listed;
        // only its bottom line is added up here.
        auto resumo = abre(sql::ResumoJ, "id_lote_abate", lote);
        t.checa();
        t.avanca();
        t.impF(36, QStringLiteral("RESUMO DO ROMANEIO"), kNegrito);
        t.avanca();
        if (layoutI) {
            t.imp(1, QStringLiteral("ESPECIE"));
            t.imp(9, QStringLiteral("CLASSIFICACAO"));
            t.imp(27, QStringLiteral("CBCS"));
            t.imp(32, QStringLiteral("PESO BRUTO"));
            t.imp(46, QStringLiteral("@"));
            t.imp(54, QStringLiteral("MED. KG"));
            t.imp(62, QStringLiteral("MED. @"));
        } else {
            t.imp(1, QStringLiteral("ESPECIE"));
            t.imp(9, QStringLiteral("DESTINO"));
            t.imp(19, QStringLiteral("CLASSIFICACAO"));
            t.imp(37, QStringLiteral("CBCS"));
            t.imp(42, QStringLiteral("PESO BRUTO"));
            t.imp(54, QStringLiteral("QUEBRA"));
            t.imp(62, QStringLiteral("PESO LIQUIDO"));
            t.imp(76, QStringLiteral("MED. KG"));
            t.imp(84, QStringLiteral("MED. @"));
        }
        t.avanca();
        double cabecas = 0, bruto = 0, liquido = 0;
        for (; !resumo->Eof(); resumo->Next()) {
            t.checa();
            const double qtde = num(*resumo, "QTDE_CABECAS");
            const double pesoBruto = num(*resumo, "PESO_BRUTO");
            const double quebra = num(*resumo, "QUEBRA_PESO");
            const double pesoLiquido = pesoBruto - quebra;
            // Both layouts take the average from the net weight. With 1000 kg gross, 40 kg
            // shrinkage and 4 head, the net is 960, the average 240.00 kg, and 240 / 15 gives
            // 16.00 under "MED. @".
            const double mediaKg = r(pesoLiquido / qtde, 2);
            cabecas += qtde;
            bruto += pesoBruto;
            liquido += pesoLiquido;
            t.imp(1, txt(*resumo, "ESPECIE").left(8));
            if (layoutI) {
                t.imp(9, txt(*resumo, "CLASSIFICACAO").left(17));
                t.imp(27, fmt("0000", qtde));
                t.imp(32, fmt("0000.00", pesoBruto));
                // Kilos divided by 15 give the arrobas of the "@" column, here from the group's
                // gross weight.
                t.imp(46, fmt("00.00", pesoBruto / 15));
                t.imp(54, fmt("000.00", mediaKg));
                t.imp(62, fmt("00.00", r(mediaKg / 15, 2)));
            } else {
                t.imp(9, txt(*resumo, "DESTINO").left(9));
                t.imp(19, txt(*resumo, "CLASSIFICACAO").left(17));
                t.imp(37, fmt("0000", qtde));
                t.imp(42, fmt("0000.00", pesoBruto));
                t.imp(54, fmt("000.00", quebra));
                t.imp(62, fmt("0000.00", pesoLiquido));
                t.imp(76, fmt("000.00", mediaKg));
                t.imp(84, fmt("00.00", r(mediaKg / 15, 2)));
            }
            t.avanca();
        }
        // The overall average divides total net weight by total head instead of averaging the line
        // averages, so large groups weigh more. A lot without summary lines gives 0 rather than a
        // division by zero.
        const double mediaTotal = cabecas > 0 ? r(liquido / cabecas, 2) : 0;
        t.regua(90);
        t.avanca();
        t.checa();
        if (layoutI) {
            t.impF(9, QStringLiteral("TOTAL:"), kNegrito);
            t.imp(27, fmt("0000", cabecas));
            t.imp(32, fmt("0000.00", bruto));
            t.imp(46, fmt("00.00", bruto / 15));
            t.imp(54, fmt("000.00", mediaTotal));
            t.imp(62, fmt("00.00", mediaTotal / 15));
        } else {
            t.impF(19, QStringLiteral("TOTAL:"), kNegrito);
            t.imp(37, fmt("0000", cabecas));
            t.imp(42, fmt("0000.00", bruto));
            // The difference of the two sums equals the total shrinkage, so that needs no counter
            // of its own.
            t.imp(54, fmt("000.00", bruto - liquido));
            t.imp(62, fmt("0000.00", liquido));
            t.imp(76, fmt("000.00", mediaTotal));
        }
        // The finished pages go either to Setup or to a text file under the given name; both
        // happen while the report is still open.
        if (imprimir)
            rd.Setup();
        else
            rd.gerarTXT(arquivo);
    } catch (...) {
        // Closes the report and passes the error on, so the caller still learns of an abort.
        rd.Fechar();
        throw;
    }
    rd.Fechar();
}

} // namespace

// Works on the form's own RDprint1 and neither sizes, opens nor closes it; that stays with the
// code around this call. Head counts are printed with one decimal here.
void TRomaneio::ImprimeRomaneioLayoutG(IdLoteAbate lote) {
    romaneioG(RDprint1, lote.valor, "0000.0");
}

// Same report as ImprimeRomaneioLayoutG, but on a printer passed in, which this method sizes,
// opens and closes itself. Head counts are printed as whole numbers.
void TRomaneio::ImprimeRomaneioEmailLayoutG(MatrixPrinter& rd, bool imprimir, const QString& arquivo,
                                            IdLoteAbate lote) {
    rd.setTamanhoQteLinhas(66);
    rd.setTamanhoQteColunas(80);
    rd.setTamanhoQteLPP(MatrixPrinter::Lpp::Seis);
    rd.Abrir();
    // Opening stays outside the try, so the handler closes only a report whose opening succeeded.
    try {
        romaneioG(rd, lote.valor, "0000");
        if (imprimir)
            rd.Setup();
        else
            rd.gerarTXT(arquivo);
    } catch (...) {
        rd.Fechar();
        throw;
    }
    rd.Fechar();
}

void TRomaneio::ImprimeRomaneioLayoutJ(MatrixPrinter& rd, bool imprimir, const QString& arquivo,
                                       IdLoteAbate lote) {
    romaneioJI(rd, imprimir, arquivo, lote.valor, false);
}

void TRomaneio::ImprimeRomaneioLayoutI(MatrixPrinter& rd, bool imprimir, const QString& arquivo,
                                       IdLoteAbate lote) {
    romaneioJI(rd, imprimir, arquivo, lote.valor, true);
}

} // namespace erp::lots_settlement
