-- VANTO_FIS: fiscal registry.

CREATE TABLE vanto_fis.empresa (
    codigo_empresa      NUMBER(4)     NOT NULL PRIMARY KEY,
    razao_social        VARCHAR2(60),
    nome_fantasia       VARCHAR2(60),
    cgc                 VARCHAR2(18),
    inscricao_estadual  VARCHAR2(20),
    endereco            VARCHAR2(60),
    bairro              VARCHAR2(40),
    cep                 VARCHAR2(8),
    cidade              VARCHAR2(60),
    uf                  VARCHAR2(2),
    telefone            VARCHAR2(20),
    email               VARCHAR2(80),
    logotipo            BLOB          -- the company logo, a bitmap image
);
