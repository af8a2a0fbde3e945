-- VANTO: the host's common objects.

-- Key lists: the rows that share one CHAVE hand a set of values from one statement to
-- the next; each row fills one of NUMERO, CARACTER, DATA.
CREATE TABLE vanto.clausula_in (
    chave     NUMBER(10) NOT NULL,
    numero    NUMBER,
    caracter  VARCHAR2(4000),
    data      DATE
);
CREATE INDEX vanto.clausula_in_chave_numero ON clausula_in (chave, numero);

-- The companies the connected login may work with; its rows come from the connection
-- (a module every stand-in connection registers), so other tools cannot read it.
CREATE VIRTUAL TABLE vanto.empresas_permitidas USING standin_empresas_permitidas;
