#include "payables/list/TituloPagarRegras.h"

#include <cmath>

#include <QVariant>

namespace erp::payables {

// The numbers are padded to two digits, CRITERIO-00 to CRITERIO-13, and must match the marks in
// the SQL text exactly. A block missing here would not be switched off before an open.
QStringList todosBlocosTitulo() {
    QStringList nomes;
    for (int i = 0; i <= 13; ++i)
        nomes << QStringLiteral("CRITERIO-%1").arg(i, 2, 10, QLatin1Char('0'));
    for (const char* b : {"A", "B", "C", "D", "E", "U", "U2", "R", "F"})
        nomes << QStringLiteral("CRITERIO-") + QLatin1String(b);
    return nomes;
}

QStringList blocosLigados(const PedidoTitulos& p) {
    QStringList on;
    if (!p.veTodosUsuarios) on << QStringLiteral("CRITERIO-U");
    on << QStringLiteral("CRITERIO-U2");
    if (p.empresa != 0) on << QStringLiteral("CRITERIO-E");
    if (p.retornoPagfor == 1) on << QStringLiteral("CRITERIO-R");
    // A key other than 0 replaces the situation filter: a title asked for by key is found whether
    // open, settled or overdue. The user, company and PagFor blocks still apply.
    if (p.chave != 0) {
        on << QStringLiteral("CRITERIO-01");
    } else {
        // The flags are joined in the order open, settled, overdue. Only open titles wanted gives
        // "SNN" and so blocks A and B. "SSS" and "NNN" are not in the table and add no situation
        // block.
        const QString chave = p.aberto + p.liquidado + p.vencido;
        static const struct {
            const char* flags;
            const char* blocos;
        } tabela[] = {{"SNN", "A,B"}, {"SSN", "F"}, {"SNS", "A"}, {"NSN", "D"}, {"NSS", "C"}, {"NNS", "A,C"}};
        for (const auto& linha : tabela)
            if (chave == QLatin1String(linha.flags))
                for (const QString& b : QString::fromLatin1(linha.blocos).split(QLatin1Char(',')))
                    on << QStringLiteral("CRITERIO-") + b;
    }
    if (p.campoPesquisa >= 0 && !p.textoPesquisa.isEmpty()) {
        const QString bloco = QStringLiteral("CRITERIO-%1").arg(p.campoPesquisa, 2, 10, QLatin1Char('0'));
        // A search on field 1 uses CRITERIO-01, which a key may already have switched on; the test
        // keeps the name from appearing twice.
        if (!on.contains(bloco)) on << bloco;
    }
    return on;
}

namespace {
bool operadorDeTexto(const QString& op) {
    return op == QLatin1String("Contendo") || op == QLatin1String("Iniciado") ||
           op == QLatin1String("Finalizado");
}
} // namespace

QString operadorSql(const QString& operador) {
    return operadorDeTexto(operador) ? QStringLiteral("LIKE") : operador;
}

// "  abc " with Maiusculas and "Iniciado" becomes "ABC%". Trimming comes before the wrapping,
// otherwise typed blanks would end up inside the pattern.
QString textoPesquisa(const QString& texto, CasoPesquisa caso, const QString& operador) {
    QString t = texto.trimmed();
    if (caso == CasoPesquisa::Maiusculas) t = t.toUpper();
    if (caso == CasoPesquisa::Minusculas) t = t.toLower();
    if (operador == QLatin1String("Contendo")) return QLatin1Char('%') + t + QLatin1Char('%');
    if (operador == QLatin1String("Iniciado")) return t + QLatin1Char('%');
    if (operador == QLatin1String("Finalizado")) return QLatin1Char('%') + t;
    return t;
}

// The first entry matters, because the list preselects it: "=" for fields 1 and 6 to 9, "Contendo"
// for the others.
QStringList operadoresDoCampo(int campo) {
    const QStringList comparacoes{"=", "<", "<=", ">", ">=", "<>"};
    if (campo == 1 || (campo >= 6 && campo <= 9)) return comparacoes;
    return QStringList{"Contendo", "Iniciado", "Finalizado"} + comparacoes;
}

// Each character gives exactly one character, so the length never changes: "NF~12É" becomes
// "NF.12E".
QString sanitizaNumeroTitulo(const QString& numero) {
    static const QString marcas = QStringLiteral("$@^`~ª´º");
    static const struct {
        const char* letras;
        QChar base;
    } acentos[] = {{"ÀÁÂÃÄ", 'A'}, {"ÈÉÊË", 'E'}, {"ÌÍÎÏ", 'I'}, {"ÒÓÔÕÖ", 'O'}, {"ÙÚÛÜ", 'U'},
                   {"àáâãä", 'a'}, {"èéêë", 'e'}, {"ìíîï", 'i'}, {"òóôõö", 'o'}, {"ùúûü", 'u'}};
    QString r;
    r.reserve(numero.size());
    for (const QChar c : numero) {
        if (marcas.contains(c)) {
            r += QLatin1Char('.');
            continue;
        }
        QChar saida = c;
        for (const auto& a : acentos)
            if (QString::fromUtf8(a.letras).contains(c)) saida = a.base;
        r += saida;
    }
    return r;
}

QString tipoDescontoDe(const QString& descricao) {
    return descricao == QLatin1String("%") ? QStringLiteral("P") : QStringLiteral("V");
}

// With hoje 45000 and 5 days the window is 44995 to 45000, both ends included, so a future day
// falls outside. When `aplica` is false the two limits are still filled but mean nothing.
JanelaEmissao janelaEmissao(bool inserindo, const QString& origem, int diasJanela, int hoje) {
    JanelaEmissao j;
    j.aplica = inserindo && origem.startsWith(QLatin1Char('D')) && diasJanela > 0;
    j.de = hoje - diasJanela;
    j.ate = hoje;
    return j;
}

bool dentroDaJanela(const JanelaEmissao& janela, int diaEmissao) {
    return !janela.aplica || (diaEmissao >= janela.de && diaEmissao <= janela.ate);
}

int compraGadoAprovada(const QVariant& aprovacaoOrdemCompra) {
    return !aprovacaoOrdemCompra.isNull() && aprovacaoOrdemCompra.toDouble() == 1 ? 0 : 1;
}

// The floor drops the time of day, and the comparison is strict: a title due today is still blue
// and turns red tomorrow.
CorTitulo corDoTitulo(bool liquidado, const QVariant& vencimento, int hoje) {
    if (liquidado) return CorTitulo::Padrao;
    if (!vencimento.isNull() && vencimento.isValid() && int(std::floor(vencimento.toDouble())) < hoje)
        return CorTitulo::Vermelho;
    return CorTitulo::Azul;
}

Situacao marcaPagfor(Situacao s) {
    s.pagfor = true;
    s.abertos = true;
    s.vencidos = true;
    s.liquidados = false;
    return s;
}

Situacao clicaLiquidados(Situacao s) {
    s.pagfor = false;
    return s;
}

// The first reason found wins, and the origin is tested before the approvals. The three counts are
// ignored unless payment approval is in use.
QString recusaExclusao(const ExclusaoTitulo& t) {
    if (t.listaMostrada && QStringList{"M", "T", "A", "O"}.contains(t.origem))
        return QStringLiteral(
            "Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, Contratos, "
            "Adiantamentos e Conversão por suas respectivas Telas!");
    if (!t.aprovacaoPagamento) return {};
    if (t.aprovados > 0) return QStringLiteral("Atenção! Não é permitido excluir um título já aprovado!");
    if (t.vistados > 0) return QStringLiteral("Atenção! Não é permitido excluir um título já vistado!");
    if (t.reprovados > 0) return QStringLiteral("Atenção! Não é permitido excluir um título reprovado!");
    return {};
}

} // namespace erp::payables
