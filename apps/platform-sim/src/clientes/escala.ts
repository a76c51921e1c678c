// `--clientes N`: N more Aurora customers without conversations, the same for the same N (the customer list's benchmark load).
import { sorteador } from '../conversas/semente.js';
import type { ClienteSemConversa } from './semente.js';

const NOMES = ['Alice', 'Bernardo', 'Cecília', 'Davi', 'Eduarda', 'Felipe', 'Giovana', 'Henrique', 'Isadora', 'João', 'Laís', 'Matheus', 'Natália', 'Otávio', 'Pietra', 'Raul', 'Sofia', 'Tomás', 'Valentina', 'Yuri'];
const MEIOS = ['', 'Maria ', 'Luiz ', 'Helena ', 'Augusto ', 'Beatriz '];
const SOBRENOMES = ['Almeida', 'Barros', 'Campos', 'Duarte', 'Fonseca', 'Guimarães', 'Jesus', 'Lima', 'Moreira', 'Nogueira', 'Pacheco', 'Ribeiro', 'Siqueira', 'Teixeira', 'Viana', 'Xavier'];
const DONOS = ['usr-carla-mendes', 'usr-bruno-carvalho', 'usr-diego-lima', undefined, undefined];
const TEMPERATURAS = ['hot', 'warm', 'cold', undefined] as const;

export function clientesDeEscala(n: number): ClienteSemConversa[] {
  const sorteio = sorteador(29);
  const lista: ClienteSemConversa[] = [];
  for (let i = 1; i <= n; i++) {
    const nome = `${NOMES[sorteio(NOMES.length)]} ${MEIOS[sorteio(MEIOS.length)]}${SOBRENOMES[sorteio(SOBRENOMES.length)]}`;
    const temperatura = TEMPERATURAS[sorteio(TEMPERATURAS.length)];
    const dono = DONOS[sorteio(DONOS.length)];
    lista.push({
      id: `cli-escala-${i}`,
      nome,
      // Area code 21 and the index: no clash with the seed's numbers, one number per customer.
      telefone: `+55219${String(i).padStart(8, '0')}`,
      metadata: sorteio(3) === 0 ? { email: `cliente${i}@example.com` } : {},
      isVip: sorteio(50) === 0,
      ...(temperatura ? { leadTemperature: temperatura } : {}),
      ...(sorteio(6) === 0 ? { etiquetas: ['etq-orcamento'] } : {}),
      ...(dono ? { ownerUserId: dono } : {}),
      diasAtras: 1 + sorteio(720),
    });
  }
  return lista;
}
