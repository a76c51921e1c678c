// The stand-in's demo accounts, as its seed creates them: one place for their names, e-mails and
// passwords. Tests take a copy with another password when they change it.

export interface Conta {
  nome: string;
  email: string;
  senha: string;
}

export const SENHA_DEMO = 'Demo@2026!';
export const SENHA_PROVISORIA = 'Provisoria#2026';

const demo = (nome: string, email: string, senha = SENHA_DEMO): Conta => ({ nome, email, senha });

/** Aurora's owner and Ipê's manager. */
export const ANA = demo('Ana Souza', 'ana.souza@demo.vorlane.com.br');
/** Aurora's sales manager. */
export const BRUNO = demo('Bruno Carvalho', 'bruno.carvalho@demo.vorlane.com.br');
/** Aurora's sales specialist (attends, transfers). */
export const CARLA = demo('Carla Mendes', 'carla.mendes@demo.vorlane.com.br');
/** Aurora's after-sales collaborator (receives conversations only). */
export const DIEGO = demo('Diego Lima', 'diego.lima@demo.vorlane.com.br');
/** The platform administrator. */
export const FERNANDA = demo('Fernanda Rocha', 'fernanda.rocha@vorlane.com.br');
/** Ipê's owner (no WhatsApp connection yet). */
export const IGOR = demo('Igor Almeida', 'igor.almeida@demo.vorlane.com.br');
/** Ipê's commercial specialist. */
export const JULIA = demo('Júlia Ferreira', 'julia.ferreira@demo.vorlane.com.br');
/** First access with a provisional password still valid. */
export const GABRIEL = demo('Gabriel Martins', 'gabriel.martins@demo.vorlane.com.br', SENHA_PROVISORIA);
/** A provisional password that lapsed. */
export const KLEBER = demo('Kleber Nunes', 'kleber.nunes@demo.vorlane.com.br', SENHA_PROVISORIA);
/** Invited: activates through the e-mailed link, has no password yet. */
export const HELENA = demo('Helena Costa', 'helena.costa@demo.vorlane.com.br', '');
