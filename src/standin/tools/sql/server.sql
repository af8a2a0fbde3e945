-- The "server" (the main file): logins, the application role and server settings.
-- Passwords are kept only as salted SHA-256 hashes (hex).

CREATE TABLE main.standin_setting (
    name   VARCHAR2(60)   NOT NULL PRIMARY KEY,
    value  VARCHAR2(4000)
);

CREATE TABLE main.standin_login (
    user_name      VARCHAR2(30) NOT NULL PRIMARY KEY,  -- upper case, as Oracle keeps it
    password_salt  VARCHAR2(64) NOT NULL,
    password_hash  VARCHAR2(64) NOT NULL,
    all_companies  NUMBER(1)    DEFAULT 1 NOT NULL     -- 1: every company, rows added later too
);

-- The companies of a login whose all_companies is 0.
CREATE TABLE main.standin_login_company (
    user_name       VARCHAR2(30) NOT NULL,
    codigo_empresa  NUMBER(4)    NOT NULL,
    PRIMARY KEY (user_name, codigo_empresa)
);

CREATE TABLE main.standin_role (
    role_name      VARCHAR2(30) NOT NULL PRIMARY KEY,
    password_salt  VARCHAR2(64) NOT NULL,
    password_hash  VARCHAR2(64) NOT NULL
);

INSERT INTO main.standin_setting (name, value) VALUES ('format', '1');
INSERT INTO main.standin_setting (name, value) VALUES ('sysdate_offset_seconds', '0');
