// "/onboarding/app/crm/relacionamentos": one customer's whole history, chosen here or by the URL (`cliente`, `nome`).
import { Link, useSearchParams } from 'react-router';
import { EscolhaDoCliente } from '../../clientes/EscolhaDoCliente';
import { LinhaDoTempo } from '../../clientes/registro-360/LinhaDoTempo';
import { NotaInterna } from '../../clientes/registro-360/AbasDoCrm';
import { DocumentosDoCliente } from '../../clientes/registro-360/Arquivos';
import { useCrm } from '../contexto';
import { pode } from '../regras';
import '../../clientes/clientes.css';
import '../../clientes/registro-360/registro-360.css';
import './relacionamentos.css';

export default function Relacionamentos() {
  const ws = useCrm();
  const [busca, definirBusca] = useSearchParams();
  const cliente = busca.get('cliente')?.trim() || null;
  const nome = busca.get('nome')?.trim() ?? '';
  const edita = pode(ws.capacidades, 'customer.edit');
  const escolher = (escolhido: { id: string; nome: string } | null) => {
    if (!escolhido) return;
    definirBusca((atual) => {
      const nova = new URLSearchParams(atual);
      nova.set('cliente', escolhido.id);
      nova.set('nome', escolhido.nome);
      return nova;
    });
  };
  return (
    <div className="relacionamentos">
      <div className="relacionamentos-topo">
        <EscolhaDoCliente key={cliente ?? ''} rotulo="Cliente" inicial={nome} aoEscolher={escolher} className="relacionamentos-cliente" />
        {cliente && (
          <Link className="botao botao-secundario" to={`/onboarding/app/clientes/${encodeURIComponent(cliente)}`}>
            Abrir cliente 360
          </Link>
        )}
      </div>
      {cliente ? (
        <div className="relacionamentos-corpo">
          <LinhaDoTempo key={cliente} id={cliente} />
          <aside className="relacionamentos-lado">
            {edita && <NotaInterna key={cliente} id={cliente} />}
            <DocumentosDoCliente key={cliente} id={cliente} edita={edita} />
          </aside>
        </div>
      ) : (
        <div className="painel-secao relacionamentos-vazio">
          <h2>Escolha um cliente para ver a história completa.</h2>
          <p>Conversas, oportunidades, etapas, atividades, notas, documentos, memórias e automações — em ordem cronológica.</p>
        </div>
      )}
    </div>
  );
}
