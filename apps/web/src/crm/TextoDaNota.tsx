// A note's text: plain React text, each "@[Nome](id)" a name chip — never markup, never a link.

export type PedacoDaNota = { tipo: 'texto'; texto: string } | { tipo: 'mencao'; nome: string; id: string };

const MENCAO = /@\[([^\]\n]{1,120})\]\(([^)\s]{1,120})\)/g;

export function pedacosDaNota(texto: string): PedacoDaNota[] {
  const pedacos: PedacoDaNota[] = [];
  let fim = 0;
  for (const m of texto.matchAll(MENCAO)) {
    if (m.index > fim) pedacos.push({ tipo: 'texto', texto: texto.slice(fim, m.index) });
    pedacos.push({ tipo: 'mencao', nome: m[1], id: m[2] });
    fim = m.index + m[0].length;
  }
  if (fim < texto.length) pedacos.push({ tipo: 'texto', texto: texto.slice(fim) });
  return pedacos;
}

export function TextoDaNota({ texto }: { texto: string }) {
  return (
    <p className="crm-nota-texto">
      {pedacosDaNota(texto).map((p, i) =>
        p.tipo === 'texto' ? (
          p.texto
        ) : (
          <span key={i} className="chip crm-mencao">
            @{p.nome}
          </span>
        ),
      )}
    </p>
  );
}
