/*
 * Links six array elements into a list holding 10 to 60, passes it to fun and prints from the node
 * returned.
 */
#include <stdio.h>
#define N 6

typedef struct node
{
    int data;
    struct node *next;
} NODE;

NODE *fun(NODE *h)
{
    NODE *p, *q, *r;
    p = h;
    q = NULL;
    while (p != NULL)
    {
/**********found**********/
        r = ___1___;
/**********found**********/
        p->next = ___2___;
        q = p;
/**********found**********/
        p = ___3___;
    }
    /* q is the last node visited, or NULL when the list was empty. */
    return q;
}

int main(void)
{
    NODE n[N];
    NODE *h, *p;
    int i;
    for (i = 0; i < N; i++)
    {
        n[i].data = (i + 1) * 10;
        n[i].next = (i < N - 1) ? &n[i + 1] : NULL;
    }
    h = fun(&n[0]);
    for (p = h; p != NULL; p = p->next)
        printf("%d ", p->data);
    printf("\n");
    return 0;
}
