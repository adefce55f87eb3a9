#pragma once
// The bank register's statements: the list with its default account, the row's writes, the account
// look-ups and the bank's field map.
#include <QString>
#include <QStringList>

namespace erp::payment_modalities::sql {

// Columns the register writes; the check geometry becomes 0 on insert when left empty, the checks per
// sheet 1.
QStringList ColunasBancoGravadas();
QStringList ColunasGeometriaCheque();

QString Banco();
QString BancoInsert();
QString BancoUpdate();
QString BancoDelete();

inline const QString ContaDoNumero = QStringLiteral("Select sequencial_conta_corrente from "
                                                    "torqa_fin.conta_corrente \nWhere numero_conta = :conta");
inline const QString PesquisaContas = QStringLiteral(
    "SELECT C.Nome \"Conta Corrente\", C.Numero_Conta \"Número Conta\" FROM TORQA_FIN.Conta_Corrente C, "
    "TORQA_FIN.Agencia A WHERE A.Sequencial_Agencia = C.Sequencial_Agencia AND A.Codigo_Banco = "
    ":CODIGO_BANCO");

inline const QString ConfigBoleto =
    QStringLiteral("SELECT * FROM(\nSELECT * FROM TORQA_FIN.V_CONFIG_BOLETO\n WHERE CODIGO_BANCO = "
                   ":CODIGO_BANCO\nORDER BY TIPO, ORDEM\n)");
inline const QString ConfigBoletoInsert = QStringLiteral(
    "INSERT INTO TORQA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ORDEM, CODIGO_BANCO, NOME_CAMPO, "
    "POSICAO, "
    "TAMANHO, DESCRICAO, TIPO) VALUES (:SEQUENCIAL_CONFIG_BOLETO, :ORDEM, :CODIGO_BANCO, :NOME_CAMPO, "
    ":POSICAO, :TAMANHO, :DESCRICAO, :TIPO)");
inline const QString ConfigBoletoUpdate = QStringLiteral(
    "UPDATE TORQA_FIN.CONFIG_BOLETO SET SEQUENCIAL_CONFIG_BOLETO = :SEQUENCIAL_CONFIG_BOLETO, ORDEM = "
    ":ORDEM, "
    "CODIGO_BANCO = :CODIGO_BANCO, NOME_CAMPO = :NOME_CAMPO, POSICAO = :POSICAO, TAMANHO = :TAMANHO, "
    "DESCRICAO = :DESCRICAO, TIPO = :TIPO WHERE SEQUENCIAL_CONFIG_BOLETO = :OLD_SEQUENCIAL_CONFIG_BOLETO");
inline const QString ConfigBoletoDelete = QStringLiteral(
    "DELETE FROM TORQA_FIN.CONFIG_BOLETO WHERE SEQUENCIAL_CONFIG_BOLETO = :OLD_SEQUENCIAL_CONFIG_BOLETO");

} // namespace erp::payment_modalities::sql
