#pragma once
// Simulated carcass weighings of a lot ("Gera Pesagem das Carcaças"): generating, replacing and undoing, as
// the dialog's handlers without its widgets. The rows feed the lot's payment, so every run needs an account
// that proved itself and may change lot prices, writes all its rows or none, and leaves a log row; an undo
// removes only rows the generator made in its last run. The random source can be replaced.
#include <QString>
#include <QVariant>
#include <functional>

namespace erp::lots_settlement {

// Half-kilo rounding: a fraction up to .5 goes to .5, above it to the next whole kilogram.
double arredondaMeioQuilo(double v);

struct ContextoGeraPesagem {
    std::function<double()> idLoteAbate;
    std::function<double()> quantidadePrevista; // the lot's QUANTIDADE_PREVISTA
    std::function<QVariant()> dataInicio;       // the lot's data_inicio
    // The account that proved itself in the re-authentication; empty when none did.
    std::function<QString()> contaAutorizada;
    // Random(n): an integer from 0 to n − 1.
    std::function<int(int)> aleatorio;
};

class TGeraPesagemCarcaca {
public:
    explicit TGeraPesagemCarcaca(ContextoGeraPesagem contexto);

    // The dialog's typed values.
    double cabecas = 0; // NumEdit1
    double media = 0;   // NumEdit2
    double especie = 0; // NumEdit3
    double dataAbate = 0;
    bool desfazerHabilitado = true; // "&Desfazer"

    // Working fields.
    int quantidade_cabecas = 0;
    int numero_carcaca = 0;
    double ValorPercentual = 0, peso_minimo = 0, peso_maximo = 0, ValorRandomico = 0, ValorCalculado = 0;

    void B_SairClick();       // "&Executa"
    void SpeedButton2Click(); // "&Desfazer"
    // Leaving the head count: true when it fits the lot.
    bool NumEdit1Exit();
    QString descricaoEspecie() const;

    // Set to move the focus back to the head count.
    std::function<void()> focaCabecas;

private:
    bool autorizado();
    // Draws one animal's half weights.
    void sorteia(double& peso1, double& peso2);
    QVariant faixa(double pesoTotal) const;
    std::vector<qlonglong> GeraPesagens();
    std::vector<qlonglong> SobrepoeCarcacas(qlonglong primeira, qlonglong ultima);
    void UpdateCarcacas(const std::vector<qlonglong>& chaves);
    void registra(const QString& operacao, const std::vector<qlonglong>& chaves);

    ContextoGeraPesagem m_c;
    QString m_conta;
    QVariant m_empresa;
};

} // namespace erp::lots_settlement
