-- VANTO_NFE: electronic invoice records.

CREATE TABLE vanto_nfe.nota_fiscal (
    id_nota_fiscal  NUMBER(10)    NOT NULL PRIMARY KEY,
    codigo_empresa  NUMBER(4),
    numero          NUMBER(9),
    serie           VARCHAR2(3),
    modelo          VARCHAR2(2)   DEFAULT '55',
    chave_acesso    VARCHAR2(44),
    data_emissao    DATE,
    situacao        VARCHAR2(1)    -- A: authorised, C: cancelled, D: denied
);
